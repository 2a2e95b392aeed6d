#pragma once
// The fixed catalogue of the 18 label stocks: names, label layouts, sheet
// sizes and the preview's decoration data. A stock is identified only by its
// exact display name.

#include "model/label_sheet.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace torvan {

enum class LayoutKind {
    GenericSpine,
    GenericFace,
    OP876,
    OP877,
    GB1976,
    GB1977,
    A28441Spine,
    A28441Middle,
    K7671,
    K7674,
    K6240,
    K6250,
};

// One label arrangement; all lengths in twips.
struct StockLayout {
    LayoutKind kind;
    int columns;
    int rows;
    double x0; // first label's left
    double y0; // first label's top
    double width;
    double height;
    double pitchX; // column pitch (0 on one-column layouts)
    double pitchY; // row pitch
};

struct RectD {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool operator==(const RectD&) const = default;
};

struct PointD {
    double x = 0;
    double y = 0;
    bool operator==(const PointD&) const = default;
};

struct LabelStock {
    const char16_t* displayName;
    const StockLayout* layout;
    int labelCount;
    int sheetWidth;  // twips
    int sheetHeight; // twips
    bool generic;
    std::optional<int32_t> bandColour; // 0x00BBGGRR, Hisago colour variants only
    bool previewTrimsText;
    bool addsCorrection;      // printing adds PosCorrectX/Y to the texts
    bool startsJobBeforeText; // printing runs the job-start step before texts

    QString name() const { return QString::fromUtf16(displayName); }
};

inline constexpr int kStockCount = 18;
inline constexpr int kA4Width = 11907;
inline constexpr int kA4Height = 16840;
inline constexpr int kB5Width = 10319;
inline constexpr int kB5Height = 14572;

inline constexpr int32_t kBandBlue = 16744576; // 0x00FF8080
inline constexpr int32_t kBandGreen = 49152;   // 0x0000C000
inline constexpr int32_t kBandRed = 8421631;   // 0x008080FF

// The catalogue in the order of the stock drop-down list.
const std::array<LabelStock, kStockCount>& StockCatalogue();

// The 18 display names in list order.
QStringList StockNames();

// The entry whose display name equals the argument exactly, or nullptr.
const LabelStock* FindStock(const QString& displayName);

// Index 0-17 of the entry, or -1.
int StockIndex(const QString& displayName);

// The label count of the named stock, or no result for an unknown name.
std::optional<int> StockLabelCount(const QString& displayName);

// Sets sheet.LabelCount from sheet.LabelStyle; an unknown name leaves it.
void ApplyLabelCount(LabelSheet& sheet);

// Whether the stock is one of the two generic A4 stocks.
bool IsGenericStock(const QString& displayName);

// Sheet width and height in twips; 0 x 0 for an unknown name.
struct SheetExtent {
    int width = 0;
    int height = 0;
};
SheetExtent StockSheetExtent(const QString& displayName);

// Rectangle of label k on the stock's layout, in twips.
RectD LabelRect(const LabelStock& stock, int k);

// Text origin of an item on label k: left + L x 56.7, top + U x 56.7.
PointD ItemTextOrigin(const LabelStock& stock, int k, float leftMm, float upperMm);

// The preview's colour bands of the Hisago colour variants (empty otherwise).
std::vector<RectD> ColourBands(const LabelStock& stock);

// The built-in default stock (entry 3).
QString DefaultStockName();

// Legacy stock codes of files of versions 2.01 and 2.02: "0" and "1".
std::optional<QString> LegacyStockName(const QString& code);

} // namespace torvan
