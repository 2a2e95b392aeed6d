#include "settings_store/settings_store.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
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

QString LockPath(const QString& storePath) {
    return storePath + QLatin1String(".lock");
}

// Something is at the path (through a link too), and it is no regular file.
bool HoldsOtherThanAFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

bool RefusesReading(StoreRefusal refusal) {
    return refusal == StoreRefusal::StoreNotARegularFile || refusal == StoreRefusal::StoreTooLarge;
}

QString ReadKey(QSettings& settings, const QString& section, const QString& key) {
    if (!Usable(settings))
        return {};
    settings.beginGroup(section);
    QString value = JoinedValue(settings.value(key));
    settings.endGroup();
    return value;
}

// False when another holds the lock of the store's file past a moment, or
// the lock path cannot be taken because something else is there (a folder).
// The lock is let go at once: QSettings takes it again to write, and a lock
// file does not nest within one process. Any other failure of the lock (no
// folder yet, no permission) QSettings meets at once itself, without waiting.
bool LockCanBeHad(const QSettings& settings) {
    if (StoreFormat() != QSettings::IniFormat)
        return true;
    QLockFile lock(LockPath(settings.fileName()));
    if (lock.tryLock(SettingsStore::lockWaitMs()))
        return true;
    return lock.error() != QLockFile::LockFailedError;
}

bool WriteKeys(const SettingsStore& store, const QString& application, const QString& section,
               const KeyValues& values) {
    if (store.refusal(application) != StoreRefusal::None)
        return false;
    QSettings settings(StoreFormat(), QSettings::UserScope, SettingsStore::organisation(),
                       application);
    if (!LockCanBeHad(settings))
        return false;
    settings.beginGroup(section);
    for (const auto& [key, value] : values)
        settings.setValue(key, value);
    settings.endGroup();
    settings.sync();
    return Usable(settings);
}

// The lines of an INI text that hold a key: those with an equals sign that
// are neither a section nor a comment.
qsizetype KeyLineCount(const QByteArray& text) {
    qsizetype count = 0;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#') ||
            trimmed.startsWith('['))
            continue;
        if (trimmed.contains('='))
            ++count;
    }
    return count;
}

} // namespace

QString SettingsStore::organisation() {
    return QStringLiteral("VB and VBA Program Settings");
}

QString SettingsStore::read(const QString& application, const QString& section,
                            const QString& key) const {
    if (batch_ && application == batchApplication_)
        return ReadKey(*batch_, section, key);
    if (RefusesReading(refusal(application)))
        return {};
    return ReadKey(*OpenStore(application), section, key);
}

SettingsStore::ReadBatch::ReadBatch(const SettingsStore& store, const QString& application)
    : store_(store),
      settings_(RefusesReading(store.refusal(application)) ? nullptr : OpenStore(application)),
      previous_(store.batch_), previousApplication_(store.batchApplication_) {
    // A refused store has no batch: every read() of it then looks again and
    // gives an empty text.
    store_.batch_ = settings_.get();
    store_.batchApplication_ = application;
}

SettingsStore::ReadBatch::~ReadBatch() {
    store_.batch_ = previous_;
    store_.batchApplication_ = previousApplication_;
}

bool SettingsStore::write(const QString& application, const QString& section, const QString& key,
                          const QString& value) {
    return WriteKeys(*this, application, section, {{key, value}});
}

bool SettingsStore::writeAll(const QString& application, const QString& section,
                             const KeyValues& values) {
    return WriteKeys(*this, application, section, values);
}

bool SettingsStore::deleteSection(const QString& application, const QString& section) {
    if (refusal(application) != StoreRefusal::None)
        return false;
    QSettings settings(StoreFormat(), QSettings::UserScope, organisation(), application);
    if (!LockCanBeHad(settings))
        return false;
    settings.remove(section);
    settings.sync();
    return Usable(settings);
}

bool SettingsStore::holdsContent(const QString& application) const {
    if (StoreFormat() != QSettings::IniFormat)
        return false;
    if (RefusesReading(refusal(application)))
        return true;
    QFile file(location(application));
    if (!QFileInfo(file).isFile() || file.size() == 0)
        return false;
    if (!file.open(QIODevice::ReadOnly))
        return true; // there is something, and it may not be read
    return !file.readAll().trimmed().isEmpty();
}

QStringList SettingsStore::keys(const QString& application) const {
    if (RefusesReading(refusal(application)))
        return {};
    const std::unique_ptr<QSettings> settings = OpenStore(application);
    return Usable(*settings) ? settings->allKeys() : QStringList();
}

bool SettingsStore::readsWhole(const QString& application) const {
    if (StoreFormat() != QSettings::IniFormat)
        return true;
    if (RefusesReading(refusal(application)))
        return false;
    QFile file(location(application));
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qsizetype keyLines = KeyLineCount(file.readAll());
    const std::unique_ptr<QSettings> settings = OpenStore(application);
    if (settings->status() != QSettings::NoError)
        return false;
    const QStringList keys = settings->allKeys();
    for (const QString& key : keys) {
        const QString value = JoinedValue(settings->value(key));
        if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
            return false;
    }
    return keys.size() >= keyLines;
}

int SettingsStore::lockWaitMs() {
    return 250;
}

QString SettingsStore::location(const QString& application) {
    if (StoreFormat() != QSettings::IniFormat) {
        const QSettings settings(StoreFormat(), QSettings::UserScope, organisation(), application);
        return settings.fileName();
    }
    // A QSettings of the application would open its file at once, which is
    // what must not happen before refusal() has looked at it. The one of the
    // organisation alone names the same folder (and opens only the
    // organisation's own file, which none of the programs writes):
    // "<folder>/<organisation>.ini" beside "<folder>/<organisation>/".
    const QSettings organisationOnly(StoreFormat(), QSettings::UserScope, organisation());
    QString path = organisationOnly.fileName();
    path.chop(int(qstrlen(".ini")));
    return path + QLatin1Char('/') + application + QLatin1String(".ini");
}

StoreRefusal SettingsStore::refusal(const QString& application) const {
    if (StoreFormat() != QSettings::IniFormat)
        return StoreRefusal::None;
    const QString path = location(application);
    if (HoldsOtherThanAFile(path))
        return StoreRefusal::StoreNotARegularFile;
    if (QFileInfo(path).size() > largestStoreBytes())
        return StoreRefusal::StoreTooLarge;
    if (HoldsOtherThanAFile(LockPath(path)))
        return StoreRefusal::LockNotARegularFile;
    return StoreRefusal::None;
}

qint64 SettingsStore::largestStoreBytes() {
    return qint64(1) << 20;
}

} // namespace torvan
