/*
 * Holds the stock table and answers questions about it by name or by entry. The lookups by name
 * all end in StockIndex, and LabelRect turns an entry's layout into label positions, on which
 * ItemTextOrigin builds. Each entry's label count equals columns times rows of its layout, and the
 * two have to be changed together. The order of the entries matters as well, because the default
 * and the legacy stocks are picked by index.
 */
#include "model/stock_catalogue.h"

namespace torvan {

namespace {

// Label arrangements (twips). Commercial values are tenths of a millimetre
// times 56.7; the generic layouts start 100 twips from the sheet's corner.
constexpr StockLayout kGenericSpine{
    LayoutKind::GenericSpine, 1, 12, 100, 100, 8334.9, 1134, 0, 1134};
// The pitches equal the label's width and height, so neighbouring labels touch.
constexpr StockLayout kGenericFace{
    LayoutKind::GenericFace, 2, 6, 100, 100, 4365.9, 2551.5, 4365.9, 2551.5};
constexpr StockLayout kOP876{LayoutKind::OP876, 1,       11, 1009.26, 1202.04,
                             8351.91,           1082.97, 0,  1082.97};
// The column pitch is larger than the width, which leaves 289.17 twips, or 5.1 mm, between the
// columns.
constexpr StockLayout kOP877{LayoutKind::OP877, 2,       4,       578.34, 1922.13,
                             4462.29,           2642.22, 4751.46, 2642.22};
constexpr StockLayout kGB1976{
    LayoutKind::GB1976, 1, 14, 1729.35, 720.09, 8351.91, 1082.97, 0, 1082.97};
constexpr StockLayout kGB1977{
    LayoutKind::GB1977, 2, 5, 1440.18, 1678.32, 4462.29, 2642.22, 4751.46, 2642.22};
constexpr StockLayout kA28441Spine{
    LayoutKind::A28441Spine, 1, 12, 1757.7, 1417.5, 8391.6, 1134, 0, 1134};
constexpr StockLayout kA28441Middle{
    LayoutKind::A28441Middle, 2, 5, 1360.8, 1417.5, 4365.9, 2664.9, 4819.5, 2664.9};
constexpr StockLayout kK7671{LayoutKind::K7671, 2,       6,       1559.25, 498.96,
                             4320.54,           2642.22, 4462.29, 2642.22};
constexpr StockLayout kK7674{LayoutKind::K7674, 1, 16, 1848.42, 737.1, 8210.16, 958.23, 0, 958.23};
constexpr StockLayout kK6240{LayoutKind::K6240, 2,      5,      1349.46, 1360.8,
                             4450.95,           2664.9, 4762.8, 2664.9};
// The row pitch exceeds the label height by 226.8 twips, a gap of 4 mm between the rows.
constexpr StockLayout kK6250{LayoutKind::K6250, 1, 10, 1757.7, 1360.8, 8391.6, 1134, 0, 1360.8};

// clang-format off
const std::array<LabelStock, kStockCount> kCatalogue{
    LabelStock{u"汎用  Ａ４-全面タック用 ＶＨＳビデオ背レーベル", &kGenericSpine, 12, kA4Width, kA4Height, true, std::nullopt, true, false, true}, // 0
    LabelStock{u"汎用  Ａ４-全面タック用 ＶＨＳビデオ腹レーベル", &kGenericFace, 12, kA4Width, kA4Height, true, std::nullopt, true, false, true}, // 1
    LabelStock{u"ヒサゴ社製品    ＯＰ８７６Ｂ   (ＶＨＳビデオ背ラベル   青色)", &kOP876, 11, kB5Width, kB5Height, false, kBandBlue, true, true, false}, // 2
    LabelStock{u"ヒサゴ社製品    ＯＰ８７６Ｇ   (ＶＨＳビデオ背ラベル   緑色)", &kOP876, 11, kB5Width, kB5Height, false, kBandGreen, true, true, false}, // 3
    LabelStock{u"ヒサゴ社製品    ＯＰ８７６Ｒ   (ＶＨＳビデオ背ラベル   赤色)", &kOP876, 11, kB5Width, kB5Height, false, kBandRed, true, true, false}, // 4
    LabelStock{u"ヒサゴ社製品    ＯＰ８７７Ｂ   (ＶＨＳビデオ正面ラベル 青色)", &kOP877, 8, kB5Width, kB5Height, false, kBandBlue, true, true, true}, // 5
    LabelStock{u"ヒサゴ社製品    ＯＰ８７７Ｇ   (ＶＨＳビデオ正面ラベル 緑色)", &kOP877, 8, kB5Width, kB5Height, false, kBandGreen, true, true, true}, // 6
    LabelStock{u"ヒサゴ社製品    ＯＰ８７７Ｒ   (ＶＨＳビデオ正面ラベル 赤色)", &kOP877, 8, kB5Width, kB5Height, false, kBandRed, true, true, true}, // 7
    LabelStock{u"ヒサゴ社製品    ＧＢ１９７６   (ＶＨＳビデオ背ラベル)", &kGB1976, 14, kA4Width, kA4Height, false, std::nullopt, false, true, true}, // 8
    LabelStock{u"ヒサゴ社製品    ＧＢ１９７７   (ＶＨＳビデオ正面ラベル)", &kGB1977, 10, kA4Width, kA4Height, false, std::nullopt, false, true, true}, // 9
    LabelStock{u"エーワン社製品  ２８４４１     (ＶＨＳビデオ背ラベル       )", &kA28441Spine, 12, kA4Width, kA4Height, false, std::nullopt, true, true, true}, // 10
    LabelStock{u"エーワン社製品  ２８４４１     (ＶＨＳビデオ中ラベル       )", &kA28441Middle, 10, kA4Width, kA4Height, false, std::nullopt, true, true, true}, // 11
    LabelStock{u"コクヨ社製品    ＬＢＰ－７６７１    (ＶＨＳビデオフェィス用)", &kK7671, 12, kA4Width, kA4Height, false, std::nullopt, false, true, true}, // 12
    LabelStock{u"コクヨ社製品    ＫＪ－８６７１      (ＶＨＳビデオフェィス用)", &kK7671, 12, kA4Width, kA4Height, false, std::nullopt, false, true, true}, // 13
    LabelStock{u"コクヨ社製品    ＬＢＰ－７６７４    (ＶＨＳビデオ背表紙用)", &kK7674, 16, kA4Width, kA4Height, false, std::nullopt, false, true, true}, // 14
    LabelStock{u"コクヨ社製品    ＫＪ－８６７４      (ＶＨＳビデオ背表紙用)", &kK7674, 16, kA4Width, kA4Height, false, std::nullopt, false, true, true}, // 15
    LabelStock{u"コクヨ社製品    タイ－６２４０－Ｗ  (ＶＨＳビデオ正面)", &kK6240, 10, kA4Width, kA4Height, false, std::nullopt, false, true, true}, // 16
    LabelStock{u"コクヨ社製品    タイ－６２５０－Ｗ  (ＶＨＳビデオ背面)", &kK6250, 10, kA4Width, kA4Height, false, std::nullopt, false, true, true}, // 17
};
// clang-format on

} // namespace

// The table lives as long as the program, so references to it and the pointers FindStock returns
// stay valid.
const std::array<LabelStock, kStockCount>& StockCatalogue() {
    return kCatalogue;
}

QStringList StockNames() {
    QStringList names;
    for (const auto& stock : kCatalogue)
        names << stock.name();
    return names;
}

int StockIndex(const QString& displayName) {
    for (int i = 0; i < kStockCount; ++i) {
        // Compares every character, including case, full-width forms and the runs of blanks inside
        // the names. A name that was simplified or retyped with other blanks is not found.
        if (displayName == QStringView(kCatalogue[i].displayName))
            return i;
    }
    return -1;
}

const LabelStock* FindStock(const QString& displayName) {
    const int index = StockIndex(displayName);
    return index < 0 ? nullptr : &kCatalogue[index];
}

std::optional<int> StockLabelCount(const QString& displayName) {
    if (const LabelStock* stock = FindStock(displayName))
        return stock->labelCount;
    return std::nullopt;
}

void ApplyLabelCount(LabelSheet& sheet) {
    // The catalogue's counts go up to 16, so narrowing to int16_t loses nothing.
    if (auto count = StockLabelCount(sheet.LabelStyle))
        sheet.LabelCount = static_cast<int16_t>(*count);
}

bool IsGenericStock(const QString& displayName) {
    const LabelStock* stock = FindStock(displayName);
    // An unknown name counts as not generic.
    return stock && stock->generic;
}

SheetExtent StockSheetExtent(const QString& displayName) {
    if (const LabelStock* stock = FindStock(displayName))
        return {stock->sheetWidth, stock->sheetHeight};
    return {};
}

RectD LabelRect(const LabelStock& stock, int k) {
    const StockLayout& l = *stock.layout;
    // Labels are numbered from 0, across first and then down. On two columns label 5 is column 1,
    // row 2: with the OP877 layout its left is 578.34 + 4751.46 = 5329.8 and its top 1922.13 + 2 x
    // 2642.22 = 7206.57. Any column count other than 2 is treated as a single column, so a layout
    // with three columns needs a change here.
    const int column = l.columns == 2 ? k % 2 : 0;
    const int row = l.columns == 2 ? k / 2 : k;
    RectD r;
    r.left = l.x0 + column * l.pitchX;
    r.top = l.y0 + row * l.pitchY;
    r.right = r.left + l.width;
    r.bottom = r.top + l.height;
    return r;
}

PointD ItemTextOrigin(const LabelStock& stock, int k, float leftMm, float upperMm) {
    // On the OP876 layout, label 2 starts at 1009.26, 3367.98; an item at 2 mm and 6 mm then
    // starts at 1122.66, 3708.18.
    const RectD r = LabelRect(stock, k);
    return {r.left + static_cast<double>(leftMm) * kTwipsPerMm,
            r.top + static_cast<double>(upperMm) * kTwipsPerMm};
}

std::vector<RectD> ColourBands(const LabelStock& stock) {
    if (!stock.bandColour)
        return {};
    // Two upright bands, each 340.2 twips (6 mm) wide, which lie across the left and right edges
    // of the label column and reach a little above the first and below the last label.
    if (stock.layout->kind == LayoutKind::OP876) {
        return {RectD{907.2, 1003.59, 1247.4, 13313.16},
                RectD{9157.05, 1003.59, 9497.25, 13313.16}};
    }
    // The other coloured stocks all use the OP877 layout; a coloured stock with a new layout would
    // get these bands too unless it has its own case.
    std::vector<RectD> bands;
    // Five bands for four rows: one across the top edge of each row and one across the bottom edge
    // of the last. The step of 4.66 x 567 = 2642.22 twips equals the layout's row pitch, so the
    // two have to agree. Band 0 runs from 1672.65 to 2097.9, around the first label's top at
    // 1922.13.
    for (int i = 0; i < 5; ++i)
        bands.push_back(RectD{510.3, (2.95 + 4.66 * i) * 567, 9837.45, (3.7 + 4.66 * i) * 567});
    return bands;
}

QString DefaultStockName() {
    // An entry inserted before this one would change the default stock without any error.
    return kCatalogue[3].name();
}

// Only these two codes are translated; for any other text, a full display name included, there is
// no result and the caller has to decide.
std::optional<QString> LegacyStockName(const QString& code) {
    if (code == QLatin1String("0"))
        return kCatalogue[0].name();
    if (code == QLatin1String("1"))
        return kCatalogue[1].name();
    return std::nullopt;
}

} // namespace torvan
