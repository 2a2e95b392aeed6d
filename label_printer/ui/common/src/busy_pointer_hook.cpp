/*
 * Hooks BusyPointer up to Qt's override cursor.
 */
#include "ui/common/qt_prompt.h"

#include <QGuiApplication>

namespace torvan {

namespace {

void SetBusy(bool busy) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // Override cursors stack, so each true needs one matching false.
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

} // namespace

void InstallBusyPointer() {
    BusyPointer::setHook(&SetBusy);
}

} // namespace torvan
