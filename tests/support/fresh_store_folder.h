#pragma once
// A fresh configuration folder for every test function: QSettings keeps the
// files it read in a cache per path, so a test that writes a store file by
// hand needs a path that no earlier test has used. The store's own folder
// is made in it, as the programs find it after a first run.

#include "settings_store/settings_store.h"
#include "temp_config.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace torvan::test {

class FreshStoreFolder {
public:
    void renew() {
        dir_ = std::make_unique<QTemporaryDir>(root_.path() + QStringLiteral("/run-XXXXXX"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_->path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_->path());
        QDir().mkpath(dir_->path() + QLatin1Char('/') + SettingsStore::organisation());
#ifdef Q_OS_WIN
        root_.registry.renew();
#endif
    }
    QString path() const {
        return dir_->path();
    }

private:
    TempConfig root_;
    std::unique_ptr<QTemporaryDir> dir_;
};

} // namespace torvan::test
