/*
 * Shows a message as a modal box, blocks until it is closed, and turns the result into an answer.
 */
#include "remover/message_port.h"

#include <QMessageBox>

namespace purvex {

MessageAnswer QtMessagePort::show(const Message& message) {
    const bool withCancel = message.buttons == MessageButtons::OkCancel;
    QMessageBox box(message.icon == MessageIcon::Question ? QMessageBox::Question
                                                          : QMessageBox::NoIcon,
                    message.caption, message.text,
                    withCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, parent_);
    box.setObjectName(QStringLiteral("messageBox"));
    // As on the maker's other programs, the first button is the default one.
    box.setDefaultButton(QMessageBox::Ok);
    // With Ok alone, Esc also means Ok.
    box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::Ok);
    // Whatever is not Ok counts as Cancel, also when the event loop ends under an open question.
    return box.exec() == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

} // namespace purvex
