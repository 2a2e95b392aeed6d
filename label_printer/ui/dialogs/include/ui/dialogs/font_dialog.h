#pragma once
// The font dialog "フォントの指定" of the item settings dialog: a face, one
// of the four styles and a size in points, with a sample. Every face offers
// all four styles; where a face has no bold or italic of its own, the drawing
// code emboldens and slants it, as the sample shows. Sizes are typed freely
// with a fractional part (10.5) or picked from the list.
//
// Face names are kept as label files name them: a name that is no installed
// family (the Windows faces "ＭＳ Ｐゴシック", "ＭＳ 明朝", ..., drawn in the
// faces that stand in for them) is listed under its own name, so that
// keeping the face keeps the name; choosing an installed family stores that
// family's name.

#include "render/font_faces.h"

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace torvan {

// What the font dialog edits: a face name, a size in points and a style code
// (kStyleRegular ... kStyleBoldItalic).
struct FontChoice {
    QString name;
    float size = 0;
    int style = 0;
    bool operator==(const FontChoice&) const = default;
};

// Shows the font dialog modally over parent, preset with choice. On OK the
// choice becomes exactly what the dialog shows and true is returned; on
// cancel it stays as it was and false is returned.
bool ChooseFont(QWidget* parent, FontChoice& choice);

namespace dialogs {

// The style names of the dialog, by style code: "標準", "斜体", "太字",
// "太字 斜体".
QString FontStyleCaption(int code);

class FontDialog : public QDialog {
    Q_OBJECT
public:
    // A style outside 0-3 is shown as 標準, a size of 0 or less as an empty
    // size box (OK then waits for a size).
    explicit FontDialog(const FontChoice& preset, QWidget* parent = nullptr);

    // What OK would take.
    FontChoice choice() const;
    // True while the face box names a listed face and the size box holds a
    // size from 1 to 1638 points.
    bool choiceComplete() const;

private:
    void buildControls();
    void fillFaces(const QString& preset);
    void faceTyped(const QString& text);
    void sizeTyped(const QString& text);
    void showChoice(QLineEdit* box, QListWidgetItem* item);
    QListWidgetItem* listedFace(const QString& text) const;
    void updateSample();

    QLineEdit* faceBox_ = nullptr;
    QListWidget* faceList_ = nullptr;
    QLineEdit* styleBox_ = nullptr;
    QListWidget* styleList_ = nullptr;
    QLineEdit* sizeBox_ = nullptr;
    QListWidget* sizeList_ = nullptr;
    QLabel* sample_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    QList<FontFace> faces_;
};

} // namespace dialogs

} // namespace torvan
