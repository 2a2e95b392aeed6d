#pragma once
// Points the per-user configuration folder at a temporary directory for the
// life of a test process, so that no test touches the user's own settings.
// Call before the first QSettings is made (Qt caches the path).

#include <QByteArray>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include "registry_test_root.h"

namespace torvan::test {

class TempConfig {
public:
    TempConfig() {
        qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
#ifdef Q_OS_WIN
public:
    // A key of the registry for this store, new at every renewal.
    RegistryTestRoot registry;
#endif
};

} // namespace torvan::test
