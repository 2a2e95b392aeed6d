/*
 * Passes reads and deletions on to the shared settings store and reduces its refusal reasons to
 * yes or no.
 */
#include "remover/product_store.h"

namespace purvex {

QString SharedSettingsStore::read(const QString& application, const QString& section,
                                  const QString& key) {
    return store_.read(application, section, key);
}

bool SharedSettingsStore::deleteSection(const QString& application, const QString& section) {
    return store_.deleteSection(application, section);
}

// A bad lock file gives false: that store can still be read, though deleteSection() fails on it.
bool SharedSettingsStore::refusesToOpen(const QString& application) {
    const torvan::StoreRefusal refusal = store_.refusal(application);
    return refusal == torvan::StoreRefusal::StoreNotARegularFile ||
           refusal == torvan::StoreRefusal::StoreTooLarge;
}

} // namespace purvex
