#pragma once
// The two store operations Purvex uses, behind an interface so that the
// deletion can be tried against a store that fails.

#include "settings_store/settings_store.h"

#include <QString>

namespace purvex {

class ProductStore {
public:
    virtual ~ProductStore() = default;
    // The key's text; empty when absent.
    virtual QString read(const QString& application, const QString& section,
                         const QString& key) = 0;
    // Removes the section with all its keys; false when that failed.
    virtual bool deleteSection(const QString& application, const QString& section) = 0;
    // True when the application's store is left alone without being opened
    // (torvan::StoreRefusal): its file is no regular file or far too large.
    virtual bool refusesToOpen(const QString& application) = 0;
};

// The per-user settings store that the maker's programs write.
class SharedSettingsStore : public ProductStore {
public:
    QString read(const QString& application, const QString& section, const QString& key) override;
    bool deleteSection(const QString& application, const QString& section) override;
    bool refusesToOpen(const QString& application) override;

private:
    torvan::SettingsStore store_;
};

} // namespace purvex
