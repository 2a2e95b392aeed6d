#pragma once
// The four programs whose settings Purvex can delete, and where each keeps
// them in the per-user settings store.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace purvex {

struct Product {
    // The list entry, which is also the application name in the store.
    QString application;
    // A program has settings when this key of this section holds a text.
    QString testedSection;
    QString testedKey;
    // What a deletion removes, in this order.
    QStringList deletedSections;
};

// The list of cmbAppName, in its order (index 0-3).
const std::vector<Product>& Products();

// The entry whose application name is exactly the text, if any.
std::optional<Product> FindProduct(const QString& entryText);

} // namespace purvex
