/*
 * Gives the custom widgets of the dialogs an interface that a screen reader can use.
 * ControlAccessible is a factory registered with Qt: asked about an object, it returns a button
 * interface for a ClickableLabel and a spin box interface for a SpinButton. The interfaces keep no
 * copy of the value or text; they read the widget at each query. Their actions emit the widget's
 * own signals, so the owner reacts as it does to a click or an arrow.
 */
#include "ui/dialogs/accessibility.h"

#include "ui/dialogs/clickable_label.h"
#include "ui/dialogs/spin_button.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QToolButton>

namespace torvan::dialogs {

namespace {

// A label that acts as a button: its name is the caption it was given
// (accessibleName) with what it shows.
class ClickableLabelAccessible : public QAccessibleWidget {
public:
    explicit ClickableLabelAccessible(ClickableLabel* label)
        : QAccessibleWidget(label, QAccessible::Button) {
        // Objects connected to clicked() are reported to assistive tools as controlled by this
        // label.
        addControllingSignal(QStringLiteral("clicked()"));
    }
    // With the caption "Font" and the shown text "Arial" the name is "Font Arial"; when one of
    // them is empty the other stands alone, without a stray space.
    QString text(QAccessible::Text t) const override {
        auto* label = static_cast<ClickableLabel*>(widget());
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const QString caption = label->accessibleName();
        const QString shown = label->spokenText();
        if (caption.isEmpty())
            return shown;
        return shown.isEmpty() ? caption : caption + QLatin1Char(' ') + shown;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        // The signal is emitted directly, past Qt's blocking of input to disabled widgets, so the
        // enabled state has to be tested here.
        if (action == pressAction() && widget()->isEnabled())
            Q_EMIT static_cast<ClickableLabel*>(widget())->clicked();
    }
};

// Two arrows with a value: a spin box to a screen reader.
class SpinButtonAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpinButtonAccessible(SpinButton* spin)
        : QAccessibleWidget(spin, QAccessible::SpinBox) {}
    // The value interface is a second base class, so the cast must adjust the pointer before it
    // becomes void*; returning plain this would hand Qt the wrong address.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return QString::number(spin()->value());
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return spin()->value(); }
    void setCurrentValue(const QVariant&) override {} // changed only by steps
    QVariant maximumValue() const override { return spin()->maximum(); }
    QVariant minimumValue() const override { return spin()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }
    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    void doAction(const QString& action) override {
        if (action == increaseAction())
            Q_EMIT spin()->up();
        else if (action == decreaseAction())
            Q_EMIT spin()->down();
    }

private:
    SpinButton* spin() const { return static_cast<SpinButton*>(widget()); }
};

// A null result tells Qt that this factory does not handle the object, and Qt goes on to its other
// factories.
QAccessibleInterface* ControlAccessible(const QString&, QObject* object) {
    if (auto* label = qobject_cast<ClickableLabel*>(object))
        return new ClickableLabelAccessible(label);
    if (auto* spin = qobject_cast<SpinButton*>(object))
        return new SpinButtonAccessible(spin);
    return nullptr;
}

} // namespace

void InstallControlAccessibility() {
    // The initialiser of the static runs on the first call only, so each control's constructor can
    // call this function without registering the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(ControlAccessible);
        return true;
    }();
    (void)installed;
}

QString SpokenColour(const QColor& colour) {
    return QStringLiteral("赤 %1 緑 %2 青 %3")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue());
}

} // namespace torvan::dialogs
