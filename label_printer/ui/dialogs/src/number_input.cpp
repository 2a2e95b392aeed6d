/*
 * Turns full-width digits and full stops and several minus signs into ASCII as they are typed. A
 * key or input method event is copied with its text mapped by AsciiNumberForms, and the copy is
 * handled in place of the original. NumberLineEdit does this in its own handlers, and also
 * restores its former state when a conversion ends without any text taken. AsciiNumberTyping does
 * the mapping as an event filter on a widget.
 */
#include "ui/dialogs/number_input.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

#include <memory>

namespace torvan::dialogs {

namespace {

QChar AsciiForm(QChar c) {
    const char16_t u = c.unicode();
    // Both digit ranges run in order, so the offset carries over: '７' lies 7 above '０' and becomes
    // '0' + 7.
    if (u >= u'０' && u <= u'９')
        return QChar(char16_t(u'0' + (u - u'０')));
    switch (u) {
    case u'－': // U+FF0D FULLWIDTH HYPHEN-MINUS
    case u'−':  // U+2212 MINUS SIGN
    case u'﹣': // U+FE63 SMALL HYPHEN-MINUS
        return QLatin1Char('-');
    case u'．': // U+FF0E FULLWIDTH FULL STOP
        return QLatin1Char('.');
    default:
        return c;
    }
}

// The same key with its text in ASCII forms, or nothing when it has none to
// change.
std::unique_ptr<QKeyEvent> AsciiKey(const QKeyEvent& key) {
    const QString ascii = AsciiNumberForms(key.text());
    if (ascii == key.text())
        return nullptr;
    return std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                       key.nativeVirtualKey(), key.nativeModifiers(), ascii,
                                       key.isAutoRepeat(), key.count());
}

// The same input method event with its commit in ASCII forms.
std::unique_ptr<QInputMethodEvent> AsciiCommit(const QInputMethodEvent& event) {
    // The preedit string stays as it is, so the conversion in progress looks the same to the user;
    // only committed text is mapped.
    auto ascii = std::make_unique<QInputMethodEvent>(event.preeditString(), event.attributes());
    ascii->setCommitString(AsciiNumberForms(event.commitString()), event.replacementStart(),
                           event.replacementLength());
    return ascii;
}

} // namespace

QString AsciiNumberForms(const QString& text) {
    QString ascii = text;
    for (QChar& c : ascii)
        c = AsciiForm(c);
    return ascii;
}

// --- NumberLineEdit ---------------------------------------------------------

NumberLineEdit::NumberLineEdit(QWidget* parent) : StartShowingLineEdit(parent) {}

bool NumberLineEdit::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        if (auto ascii = AsciiKey(*static_cast<QKeyEvent*>(event))) {
            const bool handled = QLineEdit::event(ascii.get());
            // Qt goes by the original event when it decides whether to offer the key to the
            // parent, so the copy's answer is passed back.
            event->setAccepted(ascii->isAccepted());
            return handled;
        }
    }
    return QLineEdit::event(event);
}

NumberLineEdit::Shown NumberLineEdit::current() const {
    // selectionStart is -1 when nothing is selected, which restore tests for.
    return {text(), cursorPosition(), selectionStart(), int(selectedText().size())};
}

void NumberLineEdit::restore(const Shown& state) {
    // Comes first, because setText drops the selection and moves the cursor.
    setText(state.text);
    if (state.selectionStart >= 0) {
        // A selection ends where the cursor is.
        const bool cursorAtStart = state.cursor == state.selectionStart;
        // A negative length puts the cursor at the front: characters 2 to 5 with the cursor at 2
        // are restored by setSelection(5, -3).
        if (cursorAtStart)
            setSelection(state.selectionStart + state.selectionLength, -state.selectionLength);
        else
            setSelection(state.selectionStart, state.selectionLength);
    } else {
        setCursorPosition(state.cursor);
    }
}

void NumberLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const bool conversionBegins = !beforeConversion_ && !event->preeditString().isEmpty();
    if (conversionBegins) {
        // Saved before the base class sees the event, since the start of a conversion removes the
        // selected text.
        beforeConversion_ = current();
        conversionTookText_ = false;
    }
    const auto ascii = AsciiCommit(*event);
    // text() leaves out the preedit string, so a difference after the call comes from the commit
    // and not from the conversion on show.
    const QString textBefore = text();
    QLineEdit::inputMethodEvent(ascii.get());
    event->setAccepted(ascii->isAccepted());
    // A refused commit leaves the text as it was before this event.
    if (!ascii->commitString().isEmpty() && text() != textBefore)
        conversionTookText_ = true;

    // A commit without a preceding preedit has no saved state, so it neither ends a conversion nor
    // restores anything.
    const bool conversionEnds = beforeConversion_ && event->preeditString().isEmpty();
    if (conversionEnds) {
        const Shown before = *beforeConversion_;
        beforeConversion_.reset();
        // A cancelled or refused conversion brings back the old text: if a selected "12" was being
        // replaced, it returns, still selected.
        if (!conversionTookText_)
            restore(before);
    }
}

// --- AsciiNumberTyping -----------------------------------------------------

void AsciiNumberTyping::install(QWidget* widget) {
    widget->installEventFilter(new AsciiNumberTyping(widget));
}

bool AsciiNumberTyping::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (auto ascii = AsciiKey(*static_cast<QKeyEvent*>(event))) {
            // The copy passes through this filter again, but its text is already ASCII, so
            // AsciiKey returns null and it goes on to the widget. Returning true then stops the
            // original.
            QCoreApplication::sendEvent(watched, ascii.get());
            event->setAccepted(ascii->isAccepted());
            return true;
        }
        return false;
    case QEvent::InputMethod: {
        auto* method = static_cast<QInputMethodEvent*>(event);
        // This also ends the second pass of a mapped commit, which has nothing left to change.
        if (AsciiNumberForms(method->commitString()) == method->commitString())
            return false;
        const auto ascii = AsciiCommit(*method);
        QCoreApplication::sendEvent(watched, ascii.get());
        event->setAccepted(ascii->isAccepted());
        return true;
    }
    default:
        return false;
    }
}

} // namespace torvan::dialogs
