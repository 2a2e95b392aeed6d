#pragma once
// Drives the modal dialogs and message boxes that real code opens with
// exec(): a timer waits for the modal widget that the predicate accepts and
// hands it to the driver, from inside the dialog's own event loop.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace torvan::test {

using ModalPredicate = std::function<bool(QWidget*)>;

inline ModalPredicate ModalNamed(const QString& objectName) {
    return [objectName](QWidget* w) { return w->objectName() == objectName; };
}

template <typename T> ModalPredicate ModalOfType() {
    return [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; };
}

// Calls drive(widget) once, as soon as a modal widget that matches shows.
// Gives up after timeoutMs, so that a test that waits for nothing fails
// instead of hanging.
inline void WhenModal(ModalPredicate matches, std::function<void(QWidget*)> drive,
                      int timeoutMs = 10000) {
    auto* timer = new QTimer(qApp);
    auto* elapsed = new int(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [=]() {
        *elapsed += 10;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && matches(modal)) {
            timer->stop();
            timer->deleteLater();
            delete elapsed;
            drive(modal);
            return;
        }
        if (*elapsed > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            delete elapsed;
            qWarning("WhenModal: no matching modal window appeared");
            if (modal)
                QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
        }
    });
    timer->start();
}

} // namespace torvan::test
