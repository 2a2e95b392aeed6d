#pragma once
// Sheets for the rendering tests.

#include "model/label_sheet.h"
#include "model/stock_catalogue.h"

#include <QString>

namespace torvan::test {

// The built-in defaults on catalogue entry `stock`, every item printed, the
// text "項目<label>-<item>" in every item, both line switches on.
inline LabelSheet SheetOnStock(int stock) {
    LabelSheet sheet;
    FactoryDefaults(sheet);
    sheet.LabelStyle = StockCatalogue()[stock].name();
    ApplyLabelCount(sheet);
    for (int k = 0; k < kLabelCapacity; ++k) {
        for (int i = 0; i < kItemCount; ++i)
            sheet.Texts[k].set(i, QStringLiteral("項目%1-%2").arg(k).arg(i));
    }
    return sheet;
}

// Only item 0 of the given labels printed.
inline void PrintOnlyFirstItems(LabelSheet& sheet, std::initializer_list<int> labels) {
    for (auto& a : sheet.Attributes)
        a.PrintFlag.fill(0);
    for (int k : labels)
        sheet.Attributes[k].PrintFlag[0] = 1;
}

} // namespace torvan::test
