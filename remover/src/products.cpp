/*
 * Holds the fixed table of products and finds one by its application name.
 */
#include "remover/products.h"

#include "product/version.h"

namespace purvex {

// Built on the first call and kept until the program ends, so the reference stays valid. The
// window lists the products in this order.
const std::vector<Product>& Products() {
    static const std::vector<Product> products{
        {QStringLiteral("Ombrisa for Win"),
         QStringLiteral("Settings"),
         QStringLiteral("AboutAppVersion"),
         {QStringLiteral("Settings")}},
        {QStringLiteral("Dernaut for Win"),
         QStringLiteral("Settings"),
         QStringLiteral("AboutAppVersion"),
         {QStringLiteral("Settings")}},
        {torvan::ProductTitle(),
         QStringLiteral("Settings"),
         QStringLiteral("AboutAppVersion"),
         {QStringLiteral("Settings")}},
        {QStringLiteral("Quillfen for Win"),
         QStringLiteral("Control"),
         QStringLiteral("AboutAppVersion"),
         {QStringLiteral("Control"), QStringLiteral("Pos")}},
    };
    return products;
}

// Compares exactly, case and blanks included: "quillfen for win" finds nothing. The caller gets a
// copy.
std::optional<Product> FindProduct(const QString& entryText) {
    for (const Product& product : Products()) {
        if (product.application == entryText)
            return product;
    }
    return std::nullopt;
}

} // namespace purvex
