#pragma once
// A fresh configuration folder for every test function: QSettings keeps the
// files it read in a cache per path, so a test that writes a store file by
// hand needs a path that no earlier test has used.

#include "settings/label_settings.h"
#include "settings_store/settings_store.h"

#include "temp_config.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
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
    }
    QString path() const { return dir_->path(); }

private:
    TempConfig root_;
    std::unique_ptr<QTemporaryDir> dir_;
};

// The label printer's section as a plain QSettings sees it, bypassing the
// store class under test.
inline std::unique_ptr<QSettings> LabelSection() {
    auto s =
        std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                    SettingsStore::organisation(), LabelSettings::application());
    s->beginGroup(LabelSettings::section());
    return s;
}

// Writes the label printer's store file by hand, the way a user edits it.
inline bool WriteStoreFile(const QByteArray& content) {
    QFile file(SettingsStore::location(LabelSettings::application()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(content) == content.size();
}

// Records the keys in the order the settings read and write them.
class RecordingStore : public SettingsStore {
public:
    QString read(const QString& application, const QString& section,
                 const QString& key) const override {
        reads << key;
        return SettingsStore::read(application, section, key);
    }
    bool write(const QString& application, const QString& section, const QString& key,
               const QString& value) override {
        writes << key;
        return SettingsStore::write(application, section, key, value);
    }
    bool writeAll(const QString& application, const QString& section,
                  const KeyValues& values) override {
        for (const auto& entry : values)
            writes << entry.first;
        return SettingsStore::writeAll(application, section, values);
    }
    mutable QStringList reads;
    QStringList writes;
};

} // namespace torvan::test
