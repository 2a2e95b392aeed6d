#pragma once
// The names the tests expect, written out as the user sees them (never taken
// from the program, so that a changed name fails the tests): the label
// printer's title, and the catalogue entries the tests use, found by the
// product code in their display name so that no test depends on the order
// of the catalogue.

#include "model/stock_catalogue.h"

#include <QString>
#include <QtGlobal>

namespace torvan::test {

// The window's and the message boxes' title, the settings store's
// application name.
inline const QString kWindowTitle = QStringLiteral("Torvane for Win");

// The index of the one catalogue entry whose display name holds part.
inline int StockNamed(const QString& part) {
    int found = -1;
    for (int i = 0; i < kStockCount; ++i) {
        if (StockCatalogue()[size_t(i)].name().contains(part)) {
            if (found >= 0)
                qFatal("more than one stock is named %s", qPrintable(part));
            found = i;
        }
    }
    if (found < 0)
        qFatal("no stock is named %s", qPrintable(part));
    return found;
}

inline const int kGenericSpine = StockNamed(QStringLiteral("全面タック用 ＶＨＳビデオ背レーベル"));
inline const int kGenericFace = StockNamed(QStringLiteral("全面タック用 ＶＨＳビデオ腹レーベル"));
inline const int kOP876Blue = StockNamed(QStringLiteral("ＯＰ８７６Ｂ"));
inline const int kOP876Green = StockNamed(QStringLiteral("ＯＰ８７６Ｇ"));
inline const int kOP876Red = StockNamed(QStringLiteral("ＯＰ８７６Ｒ"));
inline const int kOP877Blue = StockNamed(QStringLiteral("ＯＰ８７７Ｂ"));
inline const int kGB1976 = StockNamed(QStringLiteral("ＧＢ１９７６"));
inline const int kGB1977 = StockNamed(QStringLiteral("ＧＢ１９７７"));
inline const int kKokuyo7674 = StockNamed(QStringLiteral("ＬＢＰ－７６７４"));
inline const int kKokuyo6250 = StockNamed(QStringLiteral("タイ－６２５０－Ｗ"));

} // namespace torvan::test
