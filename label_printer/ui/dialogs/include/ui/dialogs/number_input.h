#pragma once
// Numbers as a Japanese input method types them. With the input method on,
// "34" arrives as the conversion "３４" and its commit; the boxes that take
// numbers take the full-width digits, minus and full stop as their ASCII
// forms and refuse everything else as before.

#include "ui/dialogs/text_from_start.h"

#include <QLineEdit>
#include <QObject>
#include <QString>

#include <optional>

namespace torvan::dialogs {

// text with the full-width digits "０" to "９" as "0" to "9", the minus and
// hyphen forms that input methods type ("－" U+FF0D, "−" U+2212, "﹣" U+FE63)
// as "-", and the full-width full stop "．" as "."; every other character as
// it is.
QString AsciiNumberForms(const QString& text);

// A box for a number under the rule of its validator. Typed keys and input
// method commits come in through AsciiNumberForms. A conversion that is
// cancelled, or whose commit the validator refuses, leaves the box as it was
// before the conversion began: the pre-edit takes the selected value away
// while it is shown, and gives it back when nothing is taken.
class NumberLineEdit : public StartShowingLineEdit {
    Q_OBJECT
public:
    explicit NumberLineEdit(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    struct Shown {
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    };
    Shown current() const;
    void restore(const Shown& state);

    // What the box showed when the current conversion began.
    std::optional<Shown> beforeConversion_;
    bool conversionTookText_ = false;
};

// Lets a list of numbers that is searched by typing (a drop-down list, a
// list view) find "１０" as "10": key texts and input method commits reach
// the watched widget in their ASCII forms.
class AsciiNumberTyping : public QObject {
    Q_OBJECT
public:
    // Watches widget; the filter is a child of it.
    static void install(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace torvan::dialogs
