#pragma once
// Boxes show the start of their text, the cursor before the first
// character. QLineEdit puts the cursor at the end of a text it is given, and
// of a text it selects when Tab (or a dialog's opening) gives it the focus,
// and so scrolls a long text to its end.

#include <QFocusEvent>
#include <QLineEdit>

namespace torvan::dialogs {

inline void SetTextFromStart(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setCursorPosition(0);
}

// The whole text selected, the cursor at its start: typing still replaces it.
inline void SelectAllFromStart(QLineEdit* box) {
    const int length = int(box->text().size());
    box->setSelection(length, -length);
}

// A box that selects its text from the start when the keyboard focus comes
// to it.
class StartShowingLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        if (hasSelectedText() && selectedText().size() == text().size())
            SelectAllFromStart(this);
    }
};

} // namespace torvan::dialogs
