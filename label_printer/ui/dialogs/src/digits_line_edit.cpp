#include "ui/dialogs/digits_line_edit.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <algorithm>

namespace torvan::dialogs {

DigitsLineEdit::DigitsLineEdit(QWidget* parent) : NumberLineEdit(parent) {
    // The three characters are a limit on typing: a longer value from a label
    // file is shown whole, not cut.
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // What keys cannot bring in (a paste, an input method) must be digits too.
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this));
}

void DigitsLineEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool shortcut =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event->key() == Qt::Key_Backspace) {
        event->accept();
        return;
    }
    if (!shortcut && !text.isEmpty() && text.at(0).isPrint()) {
        const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        if (!digits) {
            event->accept();
            return;
        }
    }
    NumberLineEdit::keyPressEvent(event);
}

void DigitsLineEdit::focusInEvent(QFocusEvent* event) {
    NumberLineEdit::focusInEvent(event);
    // After a click the press would place the cursor again: select afterwards.
    QTimer::singleShot(0, this, [this] { SelectAllFromStart(this); });
}

} // namespace torvan::dialogs
