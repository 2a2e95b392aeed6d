#pragma once
// The digit boxes of the editing dialogs.

#include "ui/dialogs/number_input.h"

namespace torvan::dialogs {

// A right-aligned box of at most three digits. A typed character other than
// "0" to "9" (or their full-width forms, taken as these) is discarded,
// Backspace included; keys without a character (Delete, arrows) and the
// shortcuts work as usual. Pasted text and input method text that is not all
// digits is refused, and a refused conversion leaves the old value. Selects
// its whole text when it receives the focus, so that typing replaces the old
// value.
class DigitsLineEdit : public NumberLineEdit {
    Q_OBJECT
public:
    explicit DigitsLineEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace torvan::dialogs
