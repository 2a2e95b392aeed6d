// Feeds arbitrary UTF-16 text to the checks that decide whether an item text
// can be stored in a label file: the rule that the item text dialog and the
// writer share (blanks, look-alikes, refused characters and their names) and
// the code page 932 codec beneath it.
#include "files/cp932.h"
#include "files/item_text.h"
#include "files/label_file.h"

#include <QBuffer>

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// What the dialog lets through must reach the file and come back unchanged.
void CheckItemTextRules(const QString& typed) {
    const QString prepared = torvan::PrepareItemText(typed);
    if (torvan::PrepareItemText(prepared) != prepared)
        std::abort(); // preparing twice must change nothing
    const auto refused = torvan::UnstorableCharacter(prepared);
    // The writer refuses exactly what the dialog refuses (in what fits a
    // text cell), but for U+FFFD: it stands for bytes that a read could not
    // decode, and the writer writes "?" for it and names the field, where the
    // dialog refuses it when typed.
    if (prepared.size() <= torvan::kTextLength) {
        torvan::LabelSheet sheet;
        sheet.Texts[7].set(3, prepared);
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        QString undecodedAsWritten = prepared;
        undecodedAsWritten.replace(QChar::ReplacementCharacter, QLatin1Char('?'));
        const bool writerRefuses = torvan::UnstorableCharacter(undecodedAsWritten).has_value();
        const auto written = torvan::WriteLabelFile(sheet, file);
        if (written.ok() == writerRefuses)
            std::abort();
        if (written.ok() && prepared.contains(QChar::ReplacementCharacter) &&
            written.replaced.isEmpty())
            std::abort();
    }
    if (refused) {
        if (refused->isEmpty())
            std::abort();
        return;
    }
    // The file separates texts with commas and lines with CR LF.
    if (prepared.contains(QLatin1Char(',')) || prepared.contains(QLatin1Char('\n')) ||
        prepared.contains(QLatin1Char('\r')))
        std::abort();
    bool ok = false;
    const QByteArray bytes = torvan::EncodeCp932(prepared, &ok);
    if (!ok || torvan::DecodeCp932(bytes) != prepared)
        std::abort();
}

void CheckCodec(const QString& text) {
    const QString converted = torvan::ConvertLookAlikes(text);
    const auto refused = torvan::FirstUnencodableCharacter(text);
    bool ok = false;
    const QByteArray bytes = torvan::EncodeCp932(converted, &ok);
    // A text that the check lets through must encode and decode unchanged.
    if (!refused && !ok)
        std::abort();
    if (!refused && torvan::DecodeCp932(bytes) != converted)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data),
                                            static_cast<qsizetype>(size / 2));
    CheckCodec(text);
    CheckItemTextRules(text);
    torvan::DecodeCp932(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
