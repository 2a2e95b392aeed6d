/*
 * Shows the model's prompts as Qt message boxes, translating icons, buttons and answers between
 * the two sides. QtPrompt::ask breaks the text into lines, runs the box and turns the button that
 * closed it into a PromptAnswer. InstallBusyPointer gives BusyPointer a hook that pushes and pops
 * the application's override cursor, and ask puts an arrow on that same stack while a box is open.
 */
#include "ui/common/qt_prompt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>

namespace torvan {

namespace {

QMessageBox::Icon IconOf(PromptIcon icon) {
    switch (icon) {
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::Exclamation:
        return QMessageBox::Warning;
    case PromptIcon::Stop:
        return QMessageBox::Critical;
    case PromptIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(PromptButtons buttons) {
    switch (buttons) {
    case PromptButtons::Ok:
        return QMessageBox::Ok;
    case PromptButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton ButtonOf(PromptAnswer answer) {
    switch (answer) {
    case PromptAnswer::Ok:
        return QMessageBox::Ok;
    case PromptAnswer::Cancel:
        return QMessageBox::Cancel;
    case PromptAnswer::Yes:
        return QMessageBox::Yes;
    case PromptAnswer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

PromptAnswer AnswerOf(int button, PromptButtons buttons) {
    switch (button) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    case QMessageBox::Cancel:
        return PromptAnswer::Cancel;
    default:
        // The close box: Cancel where there is one, else the only button.
        return buttons == PromptButtons::Ok      ? PromptAnswer::Ok
               : buttons == PromptButtons::YesNo ? PromptAnswer::No
                                                 : PromptAnswer::Cancel;
    }
}

// Without a GUI application there is no pointer to change, so the call does nothing. Override
// cursors stack, so each true needs one matching false.
void SetBusy(bool busy) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

bool EndsAPhrase(QChar ch) {
    return ch == u'、' || ch == u'。' || ch == u'？' || ch == u'！' || ch == u'，' || ch == u'．';
}

// The widest line of a message box: about 26 full-width characters.
constexpr int kMessageLineCharacters = 26;

} // namespace

// Cuts each paragraph after its punctuation and packs the phrases greedily. With maxWidth 100 and
// phrases 60, 50 and 30 wide, the second would make 110 and starts a new line, which the third
// joins at 80.
QString BreakMessageLines(const QString& text, const QFontMetrics& metrics, int maxWidth) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QStringList phrases;
        QString phrase;
        for (const QChar ch : paragraph) {
            phrase += ch;
            if (EndsAPhrase(ch)) {
                phrases << phrase;
                phrase.clear();
            }
        }
        // An empty paragraph still yields one empty phrase, so blank lines in the message survive.
        if (!phrase.isEmpty() || phrases.isEmpty())
            phrases << phrase;
        QString line;
        for (const QString& next : phrases) {
            // The empty test keeps a phrase wider than maxWidth from leaving a blank line above
            // itself.
            if (!line.isEmpty() && metrics.horizontalAdvance(line + next) > maxWidth) {
                lines << line;
                line = next;
            } else {
                line += next;
            }
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

PromptAnswer QtPrompt::ask(const PromptRequest& request) {
    // The text stays empty here because breaking it needs the font of the finished box. An owner
    // that is not a widget leaves the box without a parent.
    QMessageBox box(IconOf(request.icon), request.title, QString(), ButtonsOf(request.buttons),
                    qobject_cast<QWidget*>(ownerWindow()));
    const QFontMetrics metrics(box.font());
    // If あ is 14 pixels wide, lines may grow to 26 * 14 = 364 pixels.
    box.setText(BreakMessageLines(request.text, metrics,
                                  kMessageLineCharacters * metrics.horizontalAdvance(u'あ')));
    box.setObjectName(QStringLiteral("promptBox"));
    box.setDefaultButton(ButtonOf(request.defaultAnswer));
    // A message never shows the busy pointer, even inside a long operation.
    const bool busy = QGuiApplication::overrideCursor() != nullptr;
    // The arrow goes on top of the busy cursor, and the restore after exec() uncovers it again;
    // both depend on the same flag so that the stack stays balanced.
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const int button = box.exec();
    if (busy)
        QGuiApplication::restoreOverrideCursor();
    return AnswerOf(button, request.buttons);
}

void QtPrompt::beep() {
    QApplication::beep();
}

void InstallBusyPointer() {
    BusyPointer::setHook(&SetBusy);
}

} // namespace torvan
