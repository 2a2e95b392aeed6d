#pragma once
// What the settings tests share: a fresh configuration folder for every test
// function (fresh_store_folder.h) and the helpers below.

#include "settings/label_settings.h"
#include "settings_store/settings_store.h"

#include "fresh_store_folder.h"
#include "raw_store.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace torvan::test {

// The label printer's section as a plain QSettings sees it, bypassing the
// store class under test.
inline std::unique_ptr<QSettings> LabelSection() {
    auto s = RawStore(LabelSettings::application());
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
