#pragma once
// An application's store as a plain QSettings sees it, bypassing the store
// class under test: the INI file, on Windows the registry key.

#include "settings_store/settings_store.h"

#include <QSettings>
#include <QString>

#include <memory>

// What an INI file itself does (its path, its lines written by hand, its
// lock) has no meaning for the registry store of Windows.
#ifdef Q_OS_WIN
#define SKIP_FOR_THE_REGISTRY() QSKIP("the INI file's own behaviour: Windows keeps the registry")
#else
#define SKIP_FOR_THE_REGISTRY()
#endif

namespace torvan::test {

inline std::unique_ptr<QSettings> RawStore(const QString& application) {
#ifdef Q_OS_WIN
    const QSettings::Format format = QSettings::NativeFormat;
#else
    const QSettings::Format format = QSettings::IniFormat;
#endif
    return std::make_unique<QSettings>(SettingsStore::location(application), format);
}

} // namespace torvan::test
