// Feeds arbitrary UTF-16 text to the checks that decide whether an item text
// can be stored in a label file: the item text dialog's rules (blanks, look-
// alikes, refused characters and their message) and the code page 932 codec
// beneath them.
#include "dialogs/text_rules.h"
#include "files/cp932.h"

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
    if (refused) {
        if (refused->isEmpty() || torvan::UnstorableCharacterMessage(*refused).isEmpty())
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
