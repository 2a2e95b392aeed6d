// The settings store on Windows: the registry, through the Win32 calls
// themselves. Every value is a REG_SZ string, written and read as the text
// it is, so that the programs and any other program see the same texts (Qt's
// QSettings would write a text that starts with "@" as "@@..." and read
// another program's "@..." as something else). A value that is no REG_SZ
// (written by another program) cannot be read: it reads as empty, and a
// write that would replace it is refused, so it stays as it is.

#include "settings_store/registry_root.h"
#include "settings_store/settings_store.h"

#include <QSettings>

#include <windows.h>

#include <string>
#include <vector>

namespace torvan {

namespace {

QString& Root() {
    static QString root = QStringLiteral("Software\\VB and VBA Program Settings");
    return root;
}

std::wstring Wide(const QString& text) {
    return text.toStdWString();
}

QString KeyPath(const QString& application, const QString& section = QString()) {
    QString path = Root() + QLatin1Char('\\') + application;
    if (!section.isEmpty())
        path += QLatin1Char('\\') + section;
    return path;
}

// An open registry key, closed when it goes.
class Key {
public:
    Key() = default;
    ~Key() {
        if (handle_)
            RegCloseKey(handle_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    bool open(const QString& path, REGSAM access) {
        return RegOpenKeyExW(HKEY_CURRENT_USER, Wide(path).c_str(), 0, access, &handle_) ==
               ERROR_SUCCESS;
    }
    bool create(const QString& path) {
        return RegCreateKeyExW(HKEY_CURRENT_USER, Wide(path).c_str(), 0, nullptr, 0,
                               KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &handle_,
                               nullptr) == ERROR_SUCCESS;
    }
    HKEY handle() const { return handle_; }

private:
    HKEY handle_ = nullptr;
};

enum class ValueKind { Absent, Text, Other };

// The kind of a value, and its text when it is a REG_SZ.
ValueKind QueryValue(HKEY key, const QString& name, QString* text) {
    const std::wstring wideName = Wide(name);
    DWORD type = 0;
    DWORD size = 0;
    LONG rc = RegQueryValueExW(key, wideName.c_str(), nullptr, &type, nullptr, &size);
    if (rc == ERROR_FILE_NOT_FOUND)
        return ValueKind::Absent;
    if (rc != ERROR_SUCCESS || type != REG_SZ)
        return ValueKind::Other;
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    DWORD bytes = DWORD(buffer.size() * sizeof(wchar_t));
    rc = RegQueryValueExW(key, wideName.c_str(), nullptr, &type,
                          reinterpret_cast<BYTE*>(buffer.data()), &bytes);
    if (rc != ERROR_SUCCESS || type != REG_SZ)
        return ValueKind::Other;
    // The stored size may or may not count the terminating null; the text
    // ends at the first one.
    if (text)
        *text = QString::fromWCharArray(buffer.data());
    return ValueKind::Text;
}

bool SetText(HKEY key, const QString& name, const QString& value) {
    const std::wstring wide = Wide(value);
    const DWORD bytes = DWORD((wide.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, Wide(name).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(wide.c_str()), bytes) == ERROR_SUCCESS;
}

bool WriteKeys(const QString& application, const QString& section, const KeyValues& values) {
    Key key;
    if (!key.create(KeyPath(application, section)))
        return false;
    // A value that another program wrote as no text is kept: then nothing
    // is written, never a part of the keys.
    for (const auto& [name, value] : values) {
        if (QueryValue(key.handle(), name, nullptr) == ValueKind::Other)
            return false;
    }
    for (const auto& [name, value] : values) {
        if (!SetText(key.handle(), name, value))
            return false;
    }
    return true;
}

QStringList Names(HKEY key, bool subkeys) {
    QStringList names;
    std::vector<wchar_t> name(16384);
    for (DWORD i = 0;; ++i) {
        DWORD length = DWORD(name.size());
        const LONG rc =
            subkeys
                ? RegEnumKeyExW(key, i, name.data(), &length, nullptr, nullptr, nullptr, nullptr)
                : RegEnumValueW(key, i, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (rc != ERROR_SUCCESS)
            break;
        names.append(QString::fromWCharArray(name.data(), int(length)));
    }
    return names;
}

} // namespace

QString RegistryRoot() {
    return Root();
}

void SetRegistryRoot(const QString& key) {
    Root() = key.isEmpty() ? QStringLiteral("Software\\VB and VBA Program Settings") : key;
}

void RemoveRegistryKey(const QString& key) {
    RegDeleteTreeW(HKEY_CURRENT_USER, Wide(key).c_str());
}

QString SettingsStore::organisation() {
    return QStringLiteral("VB and VBA Program Settings");
}

QString SettingsStore::read(const QString& application, const QString& section,
                            const QString& key) const {
    Key open;
    if (!open.open(KeyPath(application, section), KEY_QUERY_VALUE))
        return {};
    QString text;
    return QueryValue(open.handle(), key, &text) == ValueKind::Text ? text : QString();
}

// Reading the registry key by key is quick: a batch changes nothing.
SettingsStore::ReadBatch::ReadBatch(const SettingsStore& store, const QString& application)
    : store_(store), previous_(store.batch_), previousApplication_(store.batchApplication_) {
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
    Key product;
    if (!product.open(KeyPath(application), KEY_ALL_ACCESS))
        return true; // nothing there
    const LONG rc = RegDeleteTreeW(product.handle(), Wide(section).c_str());
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

// The registry is no file: nothing about it is refused.
StoreRefusal SettingsStore::refusal(const QString&) const {
    return StoreRefusal::None;
}

qint64 SettingsStore::largestStoreBytes() {
    return qint64(1) << 20;
}

bool SettingsStore::holdsContent(const QString&) const {
    return false;
}

QStringList SettingsStore::keys(const QString& application) const {
    Key product;
    if (!product.open(KeyPath(application), KEY_READ))
        return {};
    QStringList keys = Names(product.handle(), false);
    for (const QString& section : Names(product.handle(), true)) {
        Key sectionKey;
        if (!sectionKey.open(KeyPath(application, section), KEY_READ))
            continue;
        for (const QString& name : Names(sectionKey.handle(), false))
            keys.append(section + QLatin1Char('/') + name);
    }
    return keys;
}

bool SettingsStore::readsWhole(const QString&) const {
    return true;
}

int SettingsStore::lockWaitMs() {
    return 250;
}

QString SettingsStore::location(const QString& application) {
    return QStringLiteral("HKEY_CURRENT_USER\\") + KeyPath(application);
}

} // namespace torvan
