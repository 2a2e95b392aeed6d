#pragma once
// On Windows the store lives in the registry under HKEY_CURRENT_USER, in the
// key "Software\VB and VBA Program Settings", where the maker's programs have
// always kept their settings. The registry is one store shared by every
// process of the user: tests move the store to a key of their own.

#include <QString>

namespace torvan {

// The key under HKEY_CURRENT_USER that holds the applications.
QString RegistryRoot();
// Moves the store (tests only); an empty key gives the programs' own back.
void SetRegistryRoot(const QString& key);
// Removes a key under HKEY_CURRENT_USER with all it holds (tests only).
void RemoveRegistryKey(const QString& key);

} // namespace torvan
