#pragma once
// The per-user settings store shared by the maker's programs: a value is
// addressed by application name, section and key, and is a text.
//
// On Windows the store is the user's part of the registry, under
// "Software\VB and VBA Program Settings\<application>\<section>". Everywhere
// else it is one INI file per application name in a folder of that name in
// the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config); the
// section is the INI group. Both programs use this one class, so that the
// settings remover finds what the label printer wrote.
//
// The operations are virtual so that tests can watch or fail them; the
// program itself uses this class as it is.

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class QSettings;

namespace torvan {

// Keys and their texts, in the order in which they are to be written.
using KeyValues = QList<std::pair<QString, QString>>;

// Why an application's store is left alone, found without opening anything.
enum class StoreRefusal {
    None,
    // The store's file is a pipe, a device, a socket or a folder: opening a
    // pipe would wait for a writer for ever, reading a device may never end,
    // and a save would put a regular file in its place. Not read, not
    // written.
    StoreNotARegularFile,
    // The store's file is larger than SettingsStore::largestStoreBytes():
    // damage, since the program's keys take some 15 KiB; reading it whole
    // would cost seconds and memory many times its size. Not read, not
    // written.
    StoreTooLarge,
    // The store's lock file is not a regular file (a pipe, which QLockFile
    // would wait on for ever, a device, a folder): the store is read, but
    // never written.
    LockNotARegularFile,
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The folder (on Windows the registry key) that holds the applications.
    static QString organisation();

    // The key's text; empty when the key was never written or cannot be read.
    // A value that was written by hand without quotes and that the INI reader
    // returns as a list is joined with commas again. A file with lines the
    // INI reader does not understand still gives the keys it could read.
    virtual QString read(const QString& application, const QString& section,
                         const QString& key) const;

    // Writes the key. Returns false when the store could not be written,
    // also when its lock could not be had within a moment (see lockWaitMs()).
    [[nodiscard]] virtual bool write(const QString& application, const QString& section,
                                     const QString& key, const QString& value);

    // Writes all the keys, in their order, and commits them to the store once
    // (writing them one by one rewrites the whole file for every key).
    // Returns false when the store could not be written.
    [[nodiscard]] virtual bool writeAll(const QString& application, const QString& section,
                                        const KeyValues& values);

    // Deletes the section with all its keys. Other sections stay. Returns
    // false when the store could not be written (or its lock not be had).
    [[nodiscard]] virtual bool deleteSection(const QString& application, const QString& section);

    // Where the application's values live (a file path, or a registry path).
    // Opens nothing of the application's own.
    static QString location(const QString& application);

    // What keeps the application's store from being used (see StoreRefusal);
    // None for a store that is a regular file of a fitting size, or none yet.
    // Every operation looks first: read() of a refused store gives empty
    // texts, keys() none, and every write returns false. (Always None for the
    // registry.)
    virtual StoreRefusal refusal(const QString& application) const;
    static qint64 largestStoreBytes(); // 1 MiB

    // True when the application's store holds anything but blanks, whether
    // or not it can be read: a file without read permission, one that is no
    // INI file, one with keys, a refused one. A store that the settings
    // remover emptied, or that was never written, holds nothing. (Always
    // false for the registry.)
    virtual bool holdsContent(const QString& application) const;

    // Every key of the application, as "section/key" (a key outside any
    // section without the prefix).
    virtual QStringList keys(const QString& application) const;

    // True when the INI reader reads the application's store as its text
    // holds it: it could be read, every key line of the text came back as a
    // key of its own and no value holds a line break. A quote left open by
    // hand makes the reader take the rest of the file into one value, and a
    // write would then drop every key it swallowed. A store that does not
    // exist is whole. (Always true for the registry.)
    virtual bool readsWhole(const QString& application) const;

    // How long a write waits for the store's lock file, which QSettings
    // itself would wait for without end: a lock that is a folder, or one
    // that a program on another host left in a shared home, would stop the
    // program (Qt takes a foreign lock for stale only after 30 s).
    static int lockWaitMs();

    // While a ReadBatch lives, read() of its application takes the values
    // from one open store instead of opening the store for every key, which
    // is what makes reading the few hundred keys of a start-up slow. What
    // read() returns stays the same; writes made meanwhile through this
    // program's stores are seen. Batches may nest; the innermost counts.
    class ReadBatch {
    public:
        ReadBatch(const SettingsStore& store, const QString& application);
        ~ReadBatch();
        ReadBatch(const ReadBatch&) = delete;
        ReadBatch& operator=(const ReadBatch&) = delete;

    private:
        const SettingsStore& store_;
        std::unique_ptr<QSettings> settings_;
        QSettings* previous_;
        QString previousApplication_;
    };

private:
    // The open store of the current batch, and its application.
    mutable QSettings* batch_ = nullptr;
    mutable QString batchApplication_;
};

} // namespace torvan
