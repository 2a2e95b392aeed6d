#pragma once
// frmMain, Purvex's one window: the list of the four products, 削除 and 終了,
// the explanation, and the menus.

#include "remover/product_store.h"

#include "message_prompt/prompt.h"

#include <QMainWindow>
#include <QSize>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace purvex {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The window's design size (twips).
    static constexpr QSize kDesignSize{5775, 3120};

    // Works on the shared per-user store and shows real message boxes.
    MainWindow();
    // Works on the given store and message boxes, which must outlive the window.
    MainWindow(ProductStore& store, torvan::UserPrompt& messages);
    ~MainWindow() override;

    // The text of lblMsg.
    static QString explanation();

public slots:
    // cmdDelete and mnuFileDelete: the deletion dialogue for the entry in
    // cmbAppName.
    void deleteSelectedSettings();
    // mnuHelpAbout: the About box, modally, centred over this window.
    void showAbout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void buildMenus();

    std::unique_ptr<ProductStore> ownStore_;
    std::unique_ptr<torvan::UserPrompt> ownMessages_;
    ProductStore* store_;
    torvan::UserPrompt* messages_;

    QComboBox* cmbAppName_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
    QLabel* lblMsg_ = nullptr;
};

} // namespace purvex
