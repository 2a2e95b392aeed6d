#pragma once
// On Windows the settings store is the user's registry, one store that every
// process shares and that outlives the test: each test process (and each
// renewal) works in a key of its own under HKCU\Software\TORVAN-K tests,
// removed when it ends.

#include <QtGlobal>

#ifdef Q_OS_WIN
#include "settings_store/registry_root.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QString>

namespace torvan::test {

class RegistryTestRoot {
public:
    RegistryTestRoot() { renew(); }
    ~RegistryTestRoot() {
        remove();
        SetRegistryRoot(QString());
    }
    RegistryTestRoot(const RegistryTestRoot&) = delete;
    RegistryTestRoot& operator=(const RegistryTestRoot&) = delete;

    void renew() {
        remove();
        key_ = QStringLiteral("Software\\TORVAN-K tests\\%1-%2")
                   .arg(QCoreApplication::applicationPid())
                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        SetRegistryRoot(key_);
    }
    QString key() const { return key_; }

private:
    void remove() {
        if (!key_.isEmpty())
            RemoveRegistryKey(key_);
        key_.clear();
    }
    QString key_;
};

} // namespace torvan::test
#endif
