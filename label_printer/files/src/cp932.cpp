#include "files/cp932.h"

#include "cp932_codec.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <memory>

namespace torvan {

namespace {

// glibc's CP932 is Windows' own code page 932, with the NEC and IBM
// extensions and the Windows mapping of 0x5C, 0x7E and the control codes.
// ICU's converter in Qt maps 0x1A, 0x1C and 0x7F the IBM way and substitutes
// U+001A for bad bytes, which cannot be told apart from a real 0x1A, so the
// tables are taken from iconv once and used from then on.
constexpr const char* kIconvName = "CP932";

struct IconvHandle {
    iconv_t cd;
    IconvHandle(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (valid())
            iconv_close(cd);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    bool valid() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

// Converts one complete sequence; false unless all of it converted.
bool ConvertOnce(const IconvHandle& h, const char* in, size_t inLength, char* out,
                 size_t* outLength) {
    iconv(h.cd, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(in);
    char* outPtr = out;
    size_t inLeft = inLength;
    size_t outLeft = *outLength;
    const size_t rc = iconv(h.cd, &inPtr, &inLeft, &outPtr, &outLeft);
    *outLength -= outLeft;
    return rc != static_cast<size_t>(-1) && inLeft == 0;
}

// Decodes bytes to a single UTF-16 unit, or kNoChar.
char16_t DecodeUnit(const IconvHandle& h, const char* bytes, size_t length) {
    char16_t out[4];
    size_t outLength = sizeof out;
    if (!ConvertOnce(h, bytes, length, reinterpret_cast<char*>(out), &outLength) ||
        outLength != sizeof(char16_t))
        return cp932::kNoChar;
    return out[0];
}

uint16_t EncodeUnit(const IconvHandle& h, char16_t unit) {
    char out[8];
    size_t outLength = sizeof out;
    if (!ConvertOnce(h, reinterpret_cast<const char*>(&unit), sizeof unit, out, &outLength))
        return cp932::kNoCode;
    if (outLength == 1)
        return static_cast<uint8_t>(out[0]);
    if (outLength == 2)
        return static_cast<uint16_t>(static_cast<uint8_t>(out[0]) << 8 |
                                     static_cast<uint8_t>(out[1]));
    return cp932::kNoCode;
}

cp932::Tables* BuildTables() {
    auto tables = std::make_unique<cp932::Tables>();
    tables->single.fill(cp932::kNoChar);
    tables->lead.fill(false);
    tables->pair.fill(cp932::kNoChar);
    tables->encode.fill(cp932::kNoCode);

    const IconvHandle decoder("UTF-16LE", kIconvName);
    const IconvHandle encoder(kIconvName, "UTF-16LE");
    if (!decoder.valid() || !encoder.valid())
        qFatal("iconv has no %s converter", kIconvName);

    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        tables->single[b] = DecodeUnit(decoder, &byte, 1);
    }
    // The first bytes of two-byte characters are 0x81-0x9F and 0xE0-0xFC,
    // also in rows that hold no character (the second byte then belongs to
    // the bad character, as on Windows).
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if ((lead > 0x9F && lead < 0xE0) || tables->single[lead] != cp932::kNoChar)
            continue;
        tables->lead[lead] = true;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            tables->pair[lead << 8 | trail] = DecodeUnit(decoder, bytes, 2);
        }
    }
    // Only what comes back unchanged counts as held: iconv also maps some
    // characters one way (¥ to 0x5C, which reads back as a backslash).
    auto decodeCode = [&](uint16_t code) -> char16_t {
        return code < 0x100 ? tables->single[code] : tables->pair[code];
    };
    for (uint32_t u = 0; u < 0x10000; ++u) {
        if (u >= 0xD800 && u < 0xE000)
            continue;
        const uint16_t code = EncodeUnit(encoder, static_cast<char16_t>(u));
        if (code != cp932::kNoCode && decodeCode(code) == u)
            tables->encode[u] = code;
    }
    return tables.release();
}

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u < 0xDC00;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u < 0xE000;
}

} // namespace

namespace cp932 {

const Tables& TablesInstance() {
    static const Tables* const tables = BuildTables();
    return *tables;
}

std::optional<qsizetype> AppendEncoded(QByteArray& out, QStringView text) {
    const Tables& t = TablesInstance();
    std::optional<qsizetype> firstBad;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        const uint16_t code = t.encode[u];
        if (code == kNoCode) {
            if (!firstBad)
                firstBad = i;
            out.append('?');
            if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1].unicode()))
                ++i; // one character, one substitute
        } else if (code < 0x100) {
            out.append(static_cast<char>(code));
        } else {
            out.append(static_cast<char>(code >> 8));
            out.append(static_cast<char>(code & 0xFF));
        }
    }
    return firstBad;
}

void AppendDecoded(QString& out, const char* bytes, qsizetype length) {
    const Tables& t = TablesInstance();
    const auto* b = reinterpret_cast<const uint8_t*>(bytes);
    qsizetype i = 0;
    while (i < length) {
        const uint8_t c = b[i];
        if (t.single[c] != kNoChar) {
            out.append(QChar(t.single[c]));
            ++i;
            continue;
        }
        if (t.lead[c] && i + 1 < length) {
            const char16_t unit = t.pair[c << 8 | b[i + 1]];
            if (unit != kNoChar) {
                out.append(QChar(unit));
                i += 2;
                continue;
            }
            // A bad pair: an ASCII second byte stands for itself, anything
            // else belongs to the bad character.
            out.append(QChar::ReplacementCharacter);
            i += b[i + 1] < 0x80 ? 1 : 2;
            continue;
        }
        out.append(QChar::ReplacementCharacter);
        ++i;
    }
}

qsizetype CodePointLength(QStringView text, qsizetype at) {
    if (IsHighSurrogate(text[at].unicode()) && at + 1 < text.size() &&
        IsLowSurrogate(text[at + 1].unicode()))
        return 2;
    return 1;
}

} // namespace cp932

QString ConvertLookAlikes(const QString& text) {
    static constexpr std::array<std::pair<char16_t, char16_t>, 7> kLookAlikes{{
        {u'\u301C', u'\uFF5E'}, // WAVE DASH → FULLWIDTH TILDE
        {u'\u2212', u'\uFF0D'}, // MINUS SIGN → FULLWIDTH HYPHEN-MINUS
        {u'\u2016', u'\u2225'}, // DOUBLE VERTICAL LINE → PARALLEL TO
        {u'\u00AC', u'\uFFE2'}, // NOT SIGN → FULLWIDTH NOT SIGN
        {u'\u00A2', u'\uFFE0'}, // CENT SIGN → FULLWIDTH CENT SIGN
        {u'\u00A3', u'\uFFE1'}, // POUND SIGN → FULLWIDTH POUND SIGN
        {u'\u2014', u'\u2015'}, // EM DASH → HORIZONTAL BAR
    }};
    QString result = text;
    for (QChar& ch : result) {
        for (const auto& [from, to] : kLookAlikes) {
            if (ch.unicode() == from) {
                ch = QChar(to);
                break;
            }
        }
    }
    return result;
}

std::optional<QString> FirstUnencodableCharacter(const QString& text) {
    const QString converted = ConvertLookAlikes(text);
    QByteArray scratch;
    scratch.reserve(converted.size() * 2);
    const std::optional<qsizetype> bad = cp932::AppendEncoded(scratch, converted);
    if (!bad)
        return std::nullopt;
    return converted.mid(*bad, cp932::CodePointLength(converted, *bad));
}

QByteArray EncodeCp932(const QString& text, bool* ok) {
    QByteArray out;
    out.reserve(text.size() * 2);
    const bool held = !cp932::AppendEncoded(out, text).has_value();
    if (ok)
        *ok = held;
    return out;
}

QString DecodeCp932(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    cp932::AppendDecoded(out, bytes.constData(), bytes.size());
    return out;
}

} // namespace torvan
