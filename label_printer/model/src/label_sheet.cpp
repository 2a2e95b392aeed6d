/*
 * Brings a label sheet into a known state and holds small helpers around it: font style names,
 * texts of fixed length, the items' attributes and the window caption. ClearSheet empties the
 * sheet and its working copy together, while FactoryDefaults fills only the sheet. The caption is
 * composed by SheetCaption and then extended by MarkModified, which works on the caption as it
 * stands.
 */
#include "model/label_sheet.h"

#include "model/prompt.h"
#include "model/stock_catalogue.h"

namespace torvan {

QString FontStyleName(int code) {
    switch (code) {
    case kStyleRegular:
        return QStringLiteral("Regular");
    case kStyleItalic:
        return QStringLiteral("Italic");
    case kStyleBold:
        return QStringLiteral("Bold");
    case kStyleBoldItalic:
        return QStringLiteral("Bold Italic");
    default:
        return {};
    }
}

int FontStyleCodeOf(const QString& name) {
    // Walks the codes upwards, so the four styles have to stay consecutive from regular to bold
    // italic. Any name not found, the empty one included, counts as regular.
    for (int code = kStyleRegular; code <= kStyleBoldItalic; ++code) {
        if (name == FontStyleName(code))
            return code;
    }
    return kStyleRegular;
}

// The result has exactly kTextLength UTF-16 units: longer text loses its end, shorter text gets
// blanks on the right.
QString FixedText(const QString& text) {
    if (text.size() >= kTextLength)
        return text.left(kTextLength);
    return text.leftJustified(kTextLength, QLatin1Char(' '));
}

// Removes only the ASCII blank, so tabs and full-width blanks stay. A text of blanks alone gives
// an empty view.
QStringView TrimBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.sliced(begin, end - begin);
}

QString TrimBlanks(const QString& text) {
    const QStringView trimmed = TrimBlanks(QStringView(text));
    return trimmed.size() == text.size() ? text : trimmed.toString(); // shares when unchanged
}

LabelTexts::LabelTexts() {
    text.fill(FixedText(QString()));
}

// The values go in by position and have to follow the member order of ItemAttributes.
ItemAttributes LabelAttributes::item(int i) const {
    return ItemAttributes{PrintFlag[i], FontName[i],          FontSize[i],        FontStyle[i],
                          FontColor[i], UpperLineStartPoi[i], LeftLineStartPoi[i]};
}

void LabelAttributes::setItem(int i, const ItemAttributes& a) {
    PrintFlag[i] = a.PrintFlag;
    FontName[i] = a.FontName;
    FontSize[i] = a.FontSize;
    FontStyle[i] = a.FontStyle;
    FontColor[i] = a.FontColor;
    UpperLineStartPoi[i] = a.UpperLineStartPoi;
    LeftLineStartPoi[i] = a.LeftLineStartPoi;
}

void ClearSheet(LabelSheet& sheet, WorkingSheet& working) {
    BusyPointer busy;
    sheet.Texts.fill(LabelTexts());
    working.WorkingTexts.fill(LabelTexts());
    sheet.Attributes.fill(LabelAttributes());
    working.WorkingAttributes.fill(LabelAttributes());
    sheet.Undecoded.clear();
}

// Leaves LabelCount and the texts alone; ApplyLabelCount derives the count from the new style.
void FactoryDefaults(LabelSheet& sheet) {
    sheet.LabelStyle = DefaultStockName();
    for (auto& label : sheet.Attributes) {
        for (int i = 0; i < kItemCount; ++i) {
            label.PrintFlag[i] = 1;
            label.FontName[i] = QStringLiteral("ＭＳ Ｐゴシック");
            label.FontSize[i] = 12;
            label.FontStyle[i] = kStyleItalic;
            label.FontColor[i] = 0;
            // Places the items 4 apart: 2, 6, 10 and so on.
            label.UpperLineStartPoi[i] = static_cast<float>(2 + 4 * i);
            label.LeftLineStartPoi[i] = 2;
        }
    }
    sheet.CuttingLine = 0;
    sheet.CuttingLineType = 1;
    sheet.RuledLine = 0;
    sheet.RuledLineLen = 0;
}

QString UntitledName() {
    return QStringLiteral("無題");
}

QString SheetCaption(const LabelSheet& sheet) {
    const QString name = sheet.FilePath.isEmpty() ? UntitledName() : sheet.FileTitle.toUpper();
    return name + QStringLiteral(" - ") + AppTitle();
}

QString ModifiedMark() {
    return QStringLiteral("(更新)");
}

void MarkModified(LabelSheet& sheet, CaptionOwner& caption) {
    sheet.Modified = kTrue;
    const QString current = caption.caption();
    // Looks for the mark first, so that repeated changes add it only once.
    if (!current.trimmed().contains(ModifiedMark()))
        caption.setCaption(current + ModifiedMark());
}

} // namespace torvan
