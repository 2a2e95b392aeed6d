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

#include <QString>

namespace torvan {

class SettingsStore {
public:
    // The folder (on Windows the registry key) that holds the applications.
    static QString organisation();

    // The key's text; empty when the key was never written or cannot be read.
    // A value that was written by hand without quotes and that the INI reader
    // returns as a list is joined with commas again.
    QString read(const QString& application, const QString& section, const QString& key) const;

    // Writes the key. Returns false when the store could not be written.
    bool write(const QString& application, const QString& section, const QString& key,
               const QString& value);

    // Deletes the section with all its keys. Other sections stay. Returns
    // false when the store could not be written.
    bool deleteSection(const QString& application, const QString& section);

    // Where the application's values live (a file path, or a registry path).
    static QString location(const QString& application);
};

} // namespace torvan
