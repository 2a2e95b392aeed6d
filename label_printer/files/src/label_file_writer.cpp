#include "files/label_file.h"

#include "cp932_codec.h"
#include "files/cp932.h"
#include "files/safe_save.h"
#include "label_file_format.h"
#include "model/number_text.h"
#include "model/prompt.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <type_traits>

// The writer of version 3.01.

namespace torvan {

namespace {

using label_file::Failure;
using label_file::FromSave;
using label_file::kCurrentVersionLine;

// ------------------------------------------------------------------ writer

class LabelFileEncoder {
public:
    LabelFileEncoder() { out_.resize(64 * 1024); }

    // Appends a text or name as the file holds it: blanks at both ends
    // removed, look-alikes replaced by the held form. Returns false (and
    // notes where) when a character cannot be held, a comma, CR and LF
    // included.
    bool appendText(const QString& value, SheetField field, int label = 0, int item = 0) {
        const QStringView text = TrimBlanks(QStringView(value));
        const qsizetype bad = tryEncode(text);
        if (bad < 0)
            return true;
        // The table holds no U+FFFD, so a text that holds one is refused
        // first: only then is it looked for.
        if (text.contains(QChar::ReplacementCharacter))
            return appendUndecoded(text, field, label, item);
        refuse(text, bad, field, label, item);
        return false;
    }

    // The fields of the file that was read whose bytes were no character.
    void keep(const QList<UndecodedField>& undecoded) { undecoded_ = &undecoded; }

    // U+FFFD stands where the file that was read held bytes that are no
    // character (nobody can type it: the item text dialog refuses it). The
    // field's bytes go back as they were while it is unchanged; otherwise
    // "?" takes the place of each, and the field is noted in replaced().
    bool appendUndecoded(QStringView text, SheetField field, int label, int item) {
        if (undecoded_) {
            for (const UndecodedField& kept : *undecoded_) {
                if (kept.field == field && kept.label == label && kept.item == item &&
                    kept.text == text) {
                    appendBytes(kept.bytes.constData(), size_t(kept.bytes.size()));
                    return true;
                }
            }
        }
        QString questionMarks = text.toString();
        questionMarks.replace(QChar::ReplacementCharacter, QLatin1Char('?'));
        if (!encode(questionMarks, field, label, item))
            return false;
        replaced_.append(UnstorableAt{field, label, item, QString(QChar::ReplacementCharacter)});
        return true;
    }

    bool encode(QStringView text, SheetField field, int label, int item) {
        const qsizetype bad = tryEncode(text);
        if (bad < 0)
            return true;
        refuse(text, bad, field, label, item);
        return false;
    }

    // Appends text when every character is held and returns -1; else
    // appends nothing and returns the index of the first that is not.
    qsizetype tryEncode(QStringView text) {
        char* const start = room(size_t(cp932::kMaxBytesPerUnit * text.size()));
        qsizetype bad = -1;
        char* const end = cp932::EncodeInto(start, text, cp932::Mode::LabelFileField, &bad);
        if (bad < 0)
            used_ = size_t(end - out_.data());
        return bad;
    }

    // Notes the character at index bad of text as the one that cannot be held.
    void refuse(QStringView text, qsizetype bad, SheetField field, int label, int item) {
        refusal_ = UnstorableAt{field, label, item,
                                text.sliced(bad, cp932::CodePointLength(text, bad)).toString()};
    }

    // Appends ten numbers, each followed by a comma: written through a local
    // cursor, as the end of the bytes in a member would be stored and read
    // back for every number and comma.
    template <typename T> void appendTen(const std::array<T, kItemCount>& values) {
        constexpr size_t kNumberRoom = std::max<size_t>(kFloatTextRoom, 24) + 1;
        char* p = room(kItemCount * kNumberRoom);
        for (const T value : values) {
            // Floats as the shortest plain decimal that reads back as the
            // same float, with "." whatever the locale: 12, 10.5.
            if constexpr (std::is_floating_point_v<T>)
                p = FormatFloat(p, value, FloatNotation::Plain);
            else
                p = std::to_chars(p, p + kNumberRoom, value).ptr;
            *p++ = ',';
        }
        used_ = size_t(p - out_.data());
    }

    template <typename Int> void appendInteger(Int value) {
        constexpr size_t kRoom = 24;
        char* const start = room(kRoom);
        used_ = size_t(std::to_chars(start, start + kRoom, value).ptr - out_.data());
    }

    void appendComma() { appendBytes(",", 1); }
    void endLine() { appendBytes("\r\n", 2); }
    void appendAscii(const char* text) { appendBytes(text, std::strlen(text)); }

    // The file's bytes; the encoder is done with.
    const std::string& bytes() {
        out_.resize(used_);
        return out_;
    }
    const UnstorableAt& refusal() const { return refusal_; }
    const QList<UnstorableAt>& replaced() const { return replaced_; }

private:
    // Room for size more bytes after the used_ ones. out_ grows ahead of
    // what is used, so that appending writes no filler bytes first.
    char* room(size_t size) {
        if (out_.size() - used_ < size)
            out_.resize(std::max(2 * out_.size(), used_ + size));
        return out_.data() + used_;
    }
    void appendBytes(const char* bytes, size_t size) {
        std::memcpy(room(size), bytes, size);
        used_ += size;
    }

    std::string out_; // the file's bytes: the first used_ of them
    size_t used_ = 0;
    UnstorableAt refusal_;
    QList<UnstorableAt> replaced_;
    const QList<UndecodedField>* undecoded_ = nullptr;
};

// Encodes the whole file in memory; false when the sheet holds a character
// the file cannot hold.
bool EncodeSheet(const LabelSheet& sheet, LabelFileEncoder& out) {
    out.keep(sheet.Undecoded);
    out.appendAscii(kCurrentVersionLine);
    out.endLine();
    for (int label = 0; label < kLabelCapacity; ++label) {
        for (int item = 0; item < kItemCount; ++item) {
            if (item > 0)
                out.appendComma();
            if (!out.appendText(sheet.Texts[label].text[item], SheetField::ItemText, label, item))
                return false;
        }
        out.endLine();
    }
    for (int label = 0; label < kLabelCapacity; ++label) {
        const LabelAttributes& a = sheet.Attributes[label];
        out.appendTen(a.PrintFlag);
        for (int item = 0; item < kItemCount; ++item) {
            if (!out.appendText(a.FontName[item], SheetField::FontName, label, item))
                return false;
            out.appendComma();
        }
        out.appendTen(a.FontSize);
        out.appendTen(a.FontStyle);
        out.appendTen(a.FontColor);
        out.appendTen(a.UpperLineStartPoi);
        out.appendTen(a.LeftLineStartPoi);
        out.endLine();
    }
    for (int16_t v :
         {sheet.CuttingLine, sheet.CuttingLineType, sheet.RuledLine, sheet.RuledLineLen}) {
        out.appendInteger(v);
        out.appendComma();
    }
    if (!out.appendText(sheet.LabelStyle, SheetField::StockName))
        return false;
    out.appendComma();
    out.appendInteger(sheet.PosCorrectX);
    out.appendComma();
    out.appendInteger(sheet.PosCorrectY);
    out.endLine();
    return true;
}

LabelFileResult Refused(const UnstorableAt& where) {
    LabelFileResult result;
    result.error = LabelFileError::UnstorableCharacter;
    result.unstorable = where;
    return result;
}

} // namespace

// ------------------------------------------------------------- public API

LabelFileResult WriteLabelFile(const LabelSheet& sheet, const QString& path) {
    BusyPointer busy;
    LabelFileEncoder encoder;
    if (!EncodeSheet(sheet, encoder))
        return Refused(encoder.refusal());
    LabelFileResult result = FromSave(SaveFileSafely(path, encoder.bytes()));
    if (result)
        result.replaced = encoder.replaced();
    return result;
}

void TakeQuestionMarks(LabelSheet& sheet, const QList<UnstorableAt>& replaced) {
    for (const UnstorableAt& at : replaced) {
        QString& field = at.field == SheetField::ItemText ? sheet.Texts[at.label].text[at.item]
                         : at.field == SheetField::FontName
                             ? sheet.Attributes[at.label].FontName[at.item]
                             : sheet.LabelStyle;
        field.replace(QChar::ReplacementCharacter, QLatin1Char('?'));
    }
}

LabelFileResult WriteLabelFile(const LabelSheet& sheet, QIODevice& device) {
    BusyPointer busy;
    LabelFileEncoder encoder;
    if (!EncodeSheet(sheet, encoder))
        return Refused(encoder.refusal());
    LabelFileResult result = FromSave(WriteAllBytes(device, encoder.bytes()));
    if (!result)
        return result;
    result.replaced = encoder.replaced();
    return result;
}

} // namespace torvan
