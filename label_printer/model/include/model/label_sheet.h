#pragma once
// The label sheet document: the one sheet the user edits, previews, prints
// and saves, and the working copy that the editing dialogs change.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <functional>

namespace torvan {

inline constexpr int kLabelCapacity = 30; // labels 0-29 on every sheet
inline constexpr int kItemCount = 10;     // items 0-9 on every label
inline constexpr int kTextLength = 60;    // characters of one item text
inline constexpr double kTwipsPerMm = 56.7;

// Flags in memory: -1 is true, 0 is false.
inline constexpr int16_t kTrue = -1;
inline constexpr int16_t kFalse = 0;

// Font style codes.
enum FontStyleCode : int16_t {
    kStyleRegular = 0,
    kStyleItalic = 1,
    kStyleBold = 2,
    kStyleBoldItalic = 3,
};

// Name shown for a style code ("Regular", "Italic", "Bold", "Bold Italic"),
// empty for a code outside 0-3.
QString FontStyleName(int code);

// The code of a style name, as FontStyleName gives it; kStyleRegular for any
// other name.
int FontStyleCodeOf(const QString& name);

// A text cell of exactly kTextLength characters: padded with blanks, cut
// after the 60th character.
QString FixedText(const QString& text);

// The text without the single-byte blanks (U+0020) at both ends. Other white
// space, such as a full-width blank that indents a text, is the user's.
QStringView TrimBlanks(QStringView text);
QString TrimBlanks(const QString& text);

struct LabelTexts {
    std::array<QString, kItemCount> text;
    LabelTexts();
    // Stores a text into item i as a fixed 60-character cell.
    void set(int item, const QString& value) { text[item] = FixedText(value); }
    // The text of item i with the blanks at both ends removed.
    QString trimmed(int item) const { return TrimBlanks(text[item]); }
    bool operator==(const LabelTexts&) const = default;
};

struct ItemAttributes {
    int16_t PrintFlag = 0;
    QString FontName;
    float FontSize = 0;
    int16_t FontStyle = 0;
    int32_t FontColor = 0;
    float UpperLineStartPoi = 0;
    float LeftLineStartPoi = 0;
    bool operator==(const ItemAttributes&) const = default;
};

struct LabelAttributes {
    std::array<int16_t, kItemCount> PrintFlag{};
    std::array<QString, kItemCount> FontName;
    std::array<float, kItemCount> FontSize{};
    std::array<int16_t, kItemCount> FontStyle{};
    std::array<int32_t, kItemCount> FontColor{};
    std::array<float, kItemCount> UpperLineStartPoi{};
    std::array<float, kItemCount> LeftLineStartPoi{};

    ItemAttributes item(int i) const;
    void setItem(int i, const ItemAttributes& a);
    bool operator==(const LabelAttributes&) const = default;
};

// Where a field lies in the sheet: an item's text or font name on a label,
// or the stock's name.
enum class SheetField { ItemText, FontName, StockName };

// A field of a label file whose bytes were no code page 932 character where
// it was read (each such character reads as U+FFFD): the field as read into
// the sheet and its bytes, both without the blanks at both ends, so that a
// save writes the bytes back as long as the field is unchanged.
struct UndecodedField {
    SheetField field = SheetField::ItemText;
    int label = 0; // 0-29 (texts and font names)
    int item = 0;  // 0-9 (texts and font names)
    QString text;
    QByteArray bytes;
    bool operator==(const UndecodedField&) const = default;
};

struct LabelSheet {
    std::array<LabelTexts, kLabelCapacity> Texts;
    std::array<LabelAttributes, kLabelCapacity> Attributes;
    QString LabelStyle;
    int16_t LabelCount = 0;
    int16_t CuttingLine = 0;     // 0 print, 1 do not print
    int16_t CuttingLineType = 0; // 0-6
    int16_t RuledLine = 0;       // 0 print, 1 do not print
    int16_t RuledLineLen = 0;    // 0-5
    int16_t PosCorrectX = 0;     // whole millimetres
    int16_t PosCorrectY = 0;
    QString FilePath;
    QString FileTitle;
    int16_t Modified = kFalse; // -1 true, 0 false
    // The undecodable fields of the file last read (see UndecodedField).
    QList<UndecodedField> Undecoded;

    bool isModified() const { return Modified != kFalse; }
    // Every field, the file's name and Modified included.
    bool operator==(const LabelSheet&) const = default;
};

struct WorkingSheet {
    std::array<LabelTexts, kLabelCapacity> WorkingTexts;
    std::array<LabelAttributes, kLabelCapacity> WorkingAttributes;
    bool operator==(const WorkingSheet&) const = default;
};

// The owner of the main window's caption. The model changes the caption only
// through this, so that it needs no window.
class CaptionOwner {
public:
    virtual ~CaptionOwner() = default;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;
};

// Empties every text and attribute of the document and of the working copy,
// and forgets the undecodable fields.
// Stock, line settings, correction, file fields and Modified stay.
void ClearSheet(LabelSheet& sheet, WorkingSheet& working);

// Gives the document the built-in stock, attributes and line settings.
void FactoryDefaults(LabelSheet& sheet);

// The name of a sheet without a file, "無題": in the caption and in the
// name the PDF export offers.
QString UntitledName();

// The caption of a sheet: "無題 - Torvane for Win" while untitled, else the
// file name in upper case, " - " and "Torvane for Win". MarkModified adds
// ModifiedMark() to it.
QString SheetCaption(const LabelSheet& sheet);
// The mark that MarkModified appends to the caption, "(更新)".
QString ModifiedMark();

// Sets Modified and appends ModifiedMark() to the caption once.
void MarkModified(LabelSheet& sheet, CaptionOwner& caption);

} // namespace torvan
