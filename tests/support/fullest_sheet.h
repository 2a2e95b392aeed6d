#pragma once
// The fullest sheet of the drawing benchmarks: every item of every label
// printed, in 12-point text of 20 Japanese characters.

#include "model/label_sheet.h"

#include <QString>

namespace torvan::bench {

inline void FillEveryItem(LabelSheet& sheet) {
    const QString text = QStringLiteral("ビデオテープ録画番組名称見出項目一覧表示");
    for (int k = 0; k < kLabelCapacity; ++k) {
        for (int i = 0; i < kItemCount; ++i) {
            sheet.Texts[k].set(i, text);
            sheet.Attributes[k].PrintFlag[i] = 1;
            sheet.Attributes[k].FontSize[i] = 12;
        }
    }
}

} // namespace torvan::bench
