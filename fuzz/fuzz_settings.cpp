// Feeds arbitrary bytes to the settings reader as the label printer's INI
// file: the version check, every start-up value (positions, window state,
// zoom, grid, PosCorrect) and the default sheet, then the exit's write.
#include "fuzz_input_file.h"
#include "settings/label_settings.h"
#include "settings_store/settings_store.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using torvan::fuzz::WorkDir;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A folder of its own for every input: QSettings caches a file by its
    // path within a process.
    static int round = 0;
    const QString folder = WorkDir().filePath(QString::number(++round));
    QDir().mkpath(folder + QLatin1Char('/') + torvan::SettingsStore::organisation());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    const QString path = torvan::SettingsStore::location(torvan::LabelSettings::application());
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!torvan::fuzz::WriteInputFile(path, input))
        return 0;
    torvan::SettingsStore store;
    torvan::LabelSettings settings(store);
    torvan::LabelSheet sheet;
    // The start-up's order: the version check, then every value back.
    settings.CheckSettingsVersion(sheet, torvan::FirstRunGeometry{});
    settings.ReadStartupValues(sheet);
    settings.LoadDefaultSheet(sheet);
    settings.ReadPosCorrect(sheet);
    (void)settings.SaveExitValues(); // the store may be kept, or not writable
    // A store that held something but no version stays as the user left it,
    // through the start and the exit.
    if (settings.keepsStore()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != input)
            std::abort();
    }
    QDir(folder).removeRecursively();
    return 0;
}
