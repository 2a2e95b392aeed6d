#pragma once
// The program's help viewer: a window of its own on Qt Help, with the
// contents tree, the keyword index with its keyword field, and the page.
// Built into the help module (libtorvan-k-help.so), not into the program.

#include "ui/help/help_window.h"

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QHelpEngine;
class QLineEdit;
class QTabWidget;

namespace torvan {

// The help file: the compressed help and its collection, found beside the
// executable or, once installed, in ../share/torvan-k.
// An explicit folder is used as it is.
QString FindHelpCollection(const QString& folder = QString());
// The collection for a program in programFolder: beside it if there, else
// in programFolder/../share/torvan-k if there, else the path beside it.
QString HelpCollectionForProgram(const QString& programFolder);
inline constexpr const char* kHelpCollectionName = "TORVAN-K.qhc";

// A page's HTML with the line breaks of its source removed where they fall
// between two East Asian wide characters (Japanese text, full-width
// punctuation), together with the blanks around them: a Japanese reader
// sees no word space there, as in a browser.
QString JoinJapaneseLines(const QString& html);

// The page: reads the help file's pages, joining their Japanese lines.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(QHelpEngine& engine, QWidget* parent);
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QHelpEngine& engine_;
};

class HelpViewer : public QWidget, public HelpWindow {
    Q_OBJECT
public:
    explicit HelpViewer(const QString& collectionFile, QWidget* parent = nullptr);
    ~HelpViewer() override;

    // The contents tab and the first page.
    QWidget* widget() override { return this; }
    void showContents() override;
    // The keyword tab with an empty keyword field that has the focus.
    void showKeywordSearch() override;
    // The page of a topic number (11, 13, 14, ...); the contents when the
    // help file does not know the number.
    void showTopic(int topic) override;

    QUrl currentPage() const override;
    QTabWidget* tabs() const { return tabs_; }
    QLineEdit* keywordField() const { return keyword_; }
    HelpBrowser* page() const { return page_; }
    QHelpEngine& engine() { return *engine_; }
    bool isReady() const override;

private:
    void showUrl(const QUrl& url);
    // Selects the contents entry of a page, where it has one.
    void followInContents(const QUrl& page);
    void bringUp();
    QUrl homePage() const;

    QHelpEngine* engine_;
    QTabWidget* tabs_;
    QLineEdit* keyword_;
    HelpBrowser* page_;
};

} // namespace torvan
