// Feeds arbitrary bytes to the settings reader as the label printer's INI
// file: the version check, every start-up value and the default sheet.
#include "settings/label_settings.h"
#include "settings_store/settings_store.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QTemporaryDir& WorkDir() {
    static QTemporaryDir dir;
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A folder of its own for every input: QSettings caches a file by its
    // path within a process.
    static int round = 0;
    const QString folder = WorkDir().filePath(QString::number(++round));
    QDir().mkpath(folder + QLatin1Char('/') + torvan::SettingsStore::organisation());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    {
        QFile file(torvan::SettingsStore::location(torvan::LabelSettings::application()));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    torvan::SettingsStore store;
    torvan::LabelSettings settings(store);
    torvan::LabelSheet sheet;
    settings.ReadStartupValues(sheet);
    settings.LoadDefaultSheet(sheet);
    settings.ReadPosCorrect(sheet);
    settings.CheckSettingsVersion(sheet, torvan::FirstRunGeometry{});
    QDir(folder).removeRecursively();
    return 0;
}
