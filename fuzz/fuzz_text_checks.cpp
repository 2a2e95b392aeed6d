// Feeds arbitrary UTF-16 text to the checks that decide whether an item text
// can be stored in a label file, and to the code page 932 codec.
#include "files/cp932.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data),
                                            static_cast<qsizetype>(size / 2));
    const QString converted = torvan::ConvertLookAlikes(text);
    const auto refused = torvan::FirstUnencodableCharacter(text);
    bool ok = false;
    const QByteArray bytes = torvan::EncodeCp932(converted, &ok);
    // A text that the check lets through must encode and decode unchanged.
    if (!refused && !ok)
        std::abort();
    if (!refused && torvan::DecodeCp932(bytes) != converted)
        std::abort();
    torvan::DecodeCp932(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
