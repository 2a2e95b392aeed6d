#include "settings_store/settings_store.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace torvan {

namespace {

QSettings::Format StoreFormat() {
#ifdef Q_OS_WIN
    return QSettings::NativeFormat;
#else
    return QSettings::IniFormat;
#endif
}

QString JoinedValue(const QVariant& value) {
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

} // namespace

QString SettingsStore::organisation() { return QStringLiteral("VB and VBA Program Settings"); }

QString SettingsStore::read(const QString& application, const QString& section,
                            const QString& key) const {
    QSettings settings(StoreFormat(), QSettings::UserScope, organisation(), application);
    if (settings.status() != QSettings::NoError)
        return {};
    settings.beginGroup(section);
    return JoinedValue(settings.value(key));
}

bool SettingsStore::write(const QString& application, const QString& section, const QString& key,
                          const QString& value) {
    QSettings settings(StoreFormat(), QSettings::UserScope, organisation(), application);
    settings.beginGroup(section);
    settings.setValue(key, value);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool SettingsStore::deleteSection(const QString& application, const QString& section) {
    QSettings settings(StoreFormat(), QSettings::UserScope, organisation(), application);
    settings.remove(section);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString SettingsStore::location(const QString& application) {
    QSettings settings(StoreFormat(), QSettings::UserScope, organisation(), application);
    return settings.fileName();
}

} // namespace torvan
