#include "settings_store/settings_store.h"

#include <QFile>
#include <QFileInfo>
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

// A FormatError only says that the INI reader skipped lines it did not
// understand; what it could read is there and a write still goes through.
// Only an AccessError means that the store could not be read or written.
bool Usable(const QSettings& settings) {
    return settings.status() != QSettings::AccessError;
}

std::unique_ptr<QSettings> OpenStore(const QString& application) {
    return std::make_unique<QSettings>(StoreFormat(), QSettings::UserScope,
                                       SettingsStore::organisation(), application);
}

QString ReadKey(QSettings& settings, const QString& section, const QString& key) {
    if (!Usable(settings))
        return {};
    settings.beginGroup(section);
    QString value = JoinedValue(settings.value(key));
    settings.endGroup();
    return value;
}

bool WriteKeys(const QString& application, const QString& section, const KeyValues& values) {
    QSettings settings(StoreFormat(), QSettings::UserScope, SettingsStore::organisation(),
                       application);
    settings.beginGroup(section);
    for (const auto& [key, value] : values)
        settings.setValue(key, value);
    settings.endGroup();
    settings.sync();
    return Usable(settings);
}

} // namespace

QString SettingsStore::organisation() {
    return QStringLiteral("VB and VBA Program Settings");
}

QString SettingsStore::read(const QString& application, const QString& section,
                            const QString& key) const {
    if (batch_ && application == batchApplication_)
        return ReadKey(*batch_, section, key);
    return ReadKey(*OpenStore(application), section, key);
}

SettingsStore::ReadBatch::ReadBatch(const SettingsStore& store, const QString& application)
    : store_(store), settings_(OpenStore(application)), previous_(store.batch_),
      previousApplication_(store.batchApplication_) {
    store_.batch_ = settings_.get();
    store_.batchApplication_ = application;
}

SettingsStore::ReadBatch::~ReadBatch() {
    store_.batch_ = previous_;
    store_.batchApplication_ = previousApplication_;
}

bool SettingsStore::write(const QString& application, const QString& section, const QString& key,
                          const QString& value) {
    return WriteKeys(application, section, {{key, value}});
}

bool SettingsStore::writeAll(const QString& application, const QString& section,
                             const KeyValues& values) {
    return WriteKeys(application, section, values);
}

bool SettingsStore::deleteSection(const QString& application, const QString& section) {
    QSettings settings(StoreFormat(), QSettings::UserScope, organisation(), application);
    settings.remove(section);
    settings.sync();
    return Usable(settings);
}

bool SettingsStore::holdsContent(const QString& application) const {
    if (StoreFormat() != QSettings::IniFormat)
        return false;
    QFile file(location(application));
    if (!QFileInfo(file).isFile() || file.size() == 0)
        return false;
    if (!file.open(QIODevice::ReadOnly))
        return true; // there is something, and it may not be read
    return !file.readAll().trimmed().isEmpty();
}

QString SettingsStore::location(const QString& application) {
    QSettings settings(StoreFormat(), QSettings::UserScope, organisation(), application);
    return settings.fileName();
}

} // namespace torvan
