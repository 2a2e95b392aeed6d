#pragma once
// Message boxes of Purvex. The program shows them with QMessageBox
// (QtMessagePort); tests answer them from a script.

#include <QString>

class QWidget;

namespace purvex {

enum class MessageButtons { Ok, OkCancel };
enum class MessageIcon { None, Question };
enum class MessageAnswer { Ok, Cancel };

struct Message {
    QString text;
    QString caption;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
};

class MessagePort {
public:
    virtual ~MessagePort() = default;
    // Shows the message modally and returns the button pressed. Closing the
    // box counts as Cancel where there is one, else as OK.
    virtual MessageAnswer show(const Message& message) = 0;
};

class QtMessagePort : public MessagePort {
public:
    explicit QtMessagePort(QWidget* parent) : parent_(parent) {}
    MessageAnswer show(const Message& message) override;

private:
    QWidget* parent_;
};

} // namespace purvex
