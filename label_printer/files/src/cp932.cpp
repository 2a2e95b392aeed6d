#include "files/cp932.h"

#include "cp932_codec.h"
#include "cp932_table.h"

#include <QStringDecoder>
#include <QStringEncoder>

#if __has_include(<iconv.h>)
#include <iconv.h>
#define TORVAN_HAVE_ICONV 1
#else
#define TORVAN_HAVE_ICONV 0
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <vector>

namespace torvan {

namespace {

using cp932::kNoChar;

// Encoding and decoding go through tables that are built once, at the first
// use, one character at a time from a converter of the system: glibc's iconv
// where there is one, Qt's otherwise. The tables give exact positions for
// bad bytes (each becomes U+FFFD) and a round-trip guarantee for what the
// encoder accepts, and are several times faster than converting each line.

// Converts one character at a time, to build the tables.
class UnitConverter {
public:
    virtual ~UnitConverter() = default;
    virtual bool valid() const = 0;
    // The one UTF-16 unit that the bytes stand for, or kNoChar.
    virtual char16_t decode(const char* bytes, size_t length) const = 0;
    // The code of the unit (< 0x100: one byte), or kNoCode.
    virtual uint16_t encode(char16_t unit) const = 0;
};

uint16_t CodeOf(const char* bytes, qsizetype length) {
    if (length == 1)
        return static_cast<uint8_t>(bytes[0]);
    if (length == 2)
        return static_cast<uint16_t>(static_cast<uint8_t>(bytes[0]) << 8 |
                                     static_cast<uint8_t>(bytes[1]));
    return cp932::kNoCode;
}

#if TORVAN_HAVE_ICONV
// glibc's CP932 is Windows' own code page 932, with the NEC and IBM
// extensions and the Windows mapping of 0x5C, 0x7E and the control codes.
class IconvConverter : public UnitConverter {
public:
    IconvConverter()
        : decoder_(iconv_open("UTF-16LE", "CP932")), encoder_(iconv_open("CP932", "UTF-16LE")) {}
    ~IconvConverter() override {
        if (decoder_ != kBad)
            iconv_close(decoder_);
        if (encoder_ != kBad)
            iconv_close(encoder_);
    }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    bool valid() const override { return decoder_ != kBad && encoder_ != kBad; }
    char16_t decode(const char* bytes, size_t length) const override {
        char16_t out[4];
        size_t outLength = sizeof out;
        if (!convert(decoder_, bytes, length, reinterpret_cast<char*>(out), &outLength) ||
            outLength != sizeof(char16_t))
            return kNoChar;
        return out[0];
    }
    uint16_t encode(char16_t unit) const override {
        char out[8];
        size_t outLength = sizeof out;
        if (!convert(encoder_, reinterpret_cast<const char*>(&unit), sizeof unit, out, &outLength))
            return cp932::kNoCode;
        return CodeOf(out, static_cast<qsizetype>(outLength));
    }

private:
    static inline const iconv_t kBad = reinterpret_cast<iconv_t>(-1);

    // Converts one complete sequence; false unless all of it converted.
    static bool convert(iconv_t cd, const char* in, size_t inLength, char* out, size_t* outLength) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in);
        char* outPtr = out;
        size_t inLeft = inLength;
        size_t outLeft = *outLength;
        const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        *outLength -= outLeft;
        return rc != static_cast<size_t>(-1) && inLeft == 0;
    }

    iconv_t decoder_;
    iconv_t encoder_;
};
#endif

// Qt's converter: ICU's code page 932 on Linux, the system's on Windows.
// ICU maps 0x1A, 0x1C and 0x7F the IBM way; in Windows' code page 932 every
// byte below 0x80 is the ASCII character, so those are taken as such.
class QtConverter : public UnitConverter {
public:
    bool valid() const override {
        return QStringDecoder("CP932").isValid() && QStringEncoder("CP932").isValid();
    }
    char16_t decode(const char* bytes, size_t length) const override {
        if (length == 1 && static_cast<uint8_t>(bytes[0]) < 0x80)
            return static_cast<char16_t>(bytes[0]);
        QStringDecoder decoder("CP932", QStringDecoder::Flag::Stateless);
        const QString text = decoder(QByteArrayView(bytes, static_cast<qsizetype>(length)));
        if (decoder.hasError() || text.size() != 1 || text[0] == QChar::ReplacementCharacter ||
            text[0] == QChar(0x1A))
            return kNoChar;
        return text[0].unicode();
    }
    uint16_t encode(char16_t unit) const override {
        if (unit < 0x80)
            return unit;
        QStringEncoder encoder("CP932", QStringEncoder::Flag::Stateless);
        const QByteArray bytes = encoder(QStringView(&unit, 1));
        if (encoder.hasError())
            return cp932::kNoCode;
        return CodeOf(bytes.constData(), bytes.size());
    }
};

// The program's own table (cp932_table.cpp), the one the program uses.
class OwnTableConverter : public UnitConverter {
public:
    OwnTableConverter() : encoded_(65536, cp932::kNoCode) {
        std::vector<bool> readOnly(65536, false);
        for (int i = 0; i < cp932::kTableReadOnlyCount; ++i)
            readOnly[cp932::kTableReadOnly[i]] = true;
        for (int b = 0; b < 256; ++b) {
            if (cp932::kTableSingle[b] != cp932::kTableNone)
                encoded_[cp932::kTableSingle[b]] = static_cast<uint16_t>(b);
            const int index = cp932::TableLeadIndex(b);
            if (index < 0)
                continue;
            for (int t = 0; t < cp932::kTableTrailCount; ++t) {
                const char16_t unit = cp932::kTablePairs[index][t];
                const uint16_t code = static_cast<uint16_t>(b << 8 | (cp932::kTableTrailFirst + t));
                if (unit != cp932::kTableNone && !readOnly[code])
                    encoded_[unit] = code;
            }
        }
    }
    bool valid() const override { return true; }
    char16_t decode(const char* bytes, size_t length) const override {
        const int first = static_cast<uint8_t>(bytes[0]);
        if (length == 1)
            return cp932::kTableSingle[first] == cp932::kTableNone ? kNoChar
                                                                   : cp932::kTableSingle[first];
        const int index = cp932::TableLeadIndex(first);
        const int trail = static_cast<uint8_t>(bytes[1]) - cp932::kTableTrailFirst;
        if (length != 2 || index < 0 || trail < 0 || trail >= cp932::kTableTrailCount)
            return kNoChar;
        const char16_t unit = cp932::kTablePairs[index][trail];
        return unit == cp932::kTableNone ? kNoChar : unit;
    }
    uint16_t encode(char16_t unit) const override { return encoded_[unit]; }

private:
    std::vector<uint16_t> encoded_;
};

bool IsLeadByte(int b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

std::unique_ptr<cp932::Tables> BuildTablesWith(const UnitConverter& converter) {
    if (!converter.valid())
        return nullptr;
    std::array<char16_t, 256> single;
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        single[b] = converter.decode(&byte, 1);
    }
    std::vector<char16_t> pair(65536, kNoChar);
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(lead) || single[lead] != kNoChar)
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            // A converter's U+FFFD, too, means that the pair is no
            // character; so no held pair reads as U+FFFD.
            const char16_t unit = converter.decode(bytes, 2);
            pair[lead << 8 | trail] = unit == QChar::ReplacementCharacter ? kNoChar : unit;
        }
    }

    auto tables = std::make_unique<cp932::Tables>();
    tables->leadRow.fill(0);
    tables->pairs.fill(kNoChar);
    int row = 0;
    for (int first = 0; first < 256; ++first) {
        const bool lead = IsLeadByte(first) && single[first] == kNoChar;
        tables->single[first] =
            single[first] == kNoChar ? char16_t(QChar::ReplacementCharacter) : single[first];
        if (!lead)
            continue;
        tables->leadRow[first] = static_cast<uint8_t>(++row);
        for (int next = 0; next < 256; ++next)
            tables->pairs[row * 256 + next] = pair[first << 8 | next];
    }
    Q_ASSERT(row < 61);

    // Only what comes back unchanged counts as held: iconv also maps some
    // characters one way (¥ to 0x5C, which reads back as a backslash).
    tables->encode.fill(cp932::kNoCode);
    auto decodeCode = [&](uint16_t code) -> char16_t {
        return code < 0x100 ? single[code] : pair[code];
    };
    for (uint32_t u = 0; u < 0x10000; ++u) {
        if (u >= 0xD800 && u < 0xE000)
            continue;
        const uint16_t code = converter.encode(static_cast<char16_t>(u));
        if (code != cp932::kNoCode && decodeCode(code) == u)
            tables->encode[u] = code;
    }
    tables->encodeField = tables->encode;
    for (const auto& [from, to] : cp932::kLookAlikes)
        tables->encodeField[from] = tables->encode[to];
    for (char16_t separator : {u',', u'\r', u'\n'})
        tables->encodeField[separator] = cp932::kNoCode;
    return tables;
}

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u < 0xDC00;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u < 0xE000;
}

} // namespace

namespace cp932 {

std::unique_ptr<Tables> BuildTables(TableSource source) {
    if (source == TableSource::Own)
        return BuildTablesWith(OwnTableConverter());
#if TORVAN_HAVE_ICONV
    if (source == TableSource::Iconv)
        return BuildTablesWith(IconvConverter());
#else
    if (source == TableSource::Iconv)
        return nullptr;
#endif
    return BuildTablesWith(QtConverter());
}

const Tables& TablesInstance() {
    static const Tables* const tables = [] {
        return BuildTables(TableSource::Own).release(); // lives as long as the program
    }();
    return *tables;
}

char* EncodeInto(char* dst, QStringView text, Mode mode, qsizetype* firstBad) {
    const Tables& t = TablesInstance();
    const auto& table = mode == Mode::LabelFileField ? t.encodeField : t.encode;
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    *firstBad = -1;
    for (const char16_t* p = begin; p != end; ++p) {
        const uint16_t code = table[*p];
        if (code == kNoCode) [[unlikely]] {
            if (*firstBad < 0)
                *firstBad = p - begin;
            *dst++ = '?';
            if (IsHighSurrogate(*p) && p + 1 != end && IsLowSurrogate(p[1]))
                ++p; // one character, one substitute
            continue;
        }
        // Branches rather than arithmetic, as in DecodeInto.
        if (code > 0xFF) {
            dst[0] = static_cast<char>(code >> 8);
            dst[1] = static_cast<char>(code & 0xFF);
            dst += 2;
        } else {
            *dst++ = static_cast<char>(code);
        }
    }
    return dst;
}

std::optional<qsizetype> AppendEncoded(QByteArray& out, QStringView text, Mode mode) {
    const qsizetype start = out.size();
    out.resize(start + kMaxBytesPerUnit * text.size());
    qsizetype firstBad = -1;
    char* const end = EncodeInto(out.data() + start, text, mode, &firstBad);
    out.truncate(end - out.constData());
    if (firstBad < 0)
        return std::nullopt;
    return firstBad;
}

QChar* DecodeInto(QChar* dst, const char* bytes, qsizetype length, qsizetype maxChars,
                  bool* undecoded) {
    const Tables& t = TablesInstance();
    const auto* b = reinterpret_cast<const uint8_t*>(bytes);
    const auto* const end = b + length;
    QChar* const dstEnd = dst + std::min(length, std::max<qsizetype>(maxChars, 0));
    bool bad = false;
    // Written with branches, not arithmetic on the character's length: the
    // branches are predictable, and the next byte's address then does not
    // wait for the table (four times faster on Japanese text). The inner
    // loop checks no bounds (twice as fast again): a character takes two
    // bytes at most, so n characters can be decoded while 2n bytes and
    // room for n characters are left.
    for (;;) {
        const qsizetype n = std::min<qsizetype>((end - b) / 2, dstEnd - dst);
        if (n == 0)
            break;
        for (QChar* const stop = dst + n; dst != stop;) {
            const unsigned row = t.leadRow[*b];
            if (row == 0) {
                const char16_t unit = t.single[*b];
                bad |= unit == char16_t(QChar::ReplacementCharacter);
                *dst++ = QChar(unit);
                ++b;
                continue;
            }
            const char16_t unit = t.pairs[row * 256 + b[1]];
            if (unit != kNoChar) [[likely]] {
                // Held pairs are no U+FFFD: nothing to look at.
                *dst++ = QChar(unit);
                b += 2;
            } else {
                // A bad pair: an ASCII second byte stands for itself,
                // anything else belongs to the bad character.
                *dst++ = QChar::ReplacementCharacter;
                bad = true;
                b += b[1] < 0x80 ? 1 : 2;
            }
        }
    }
    // The last byte; a first byte here has lost its second.
    if (b != end && dst != dstEnd) {
        const char16_t unit = t.leadRow[*b] ? char16_t(QChar::ReplacementCharacter) : t.single[*b];
        bad |= unit == char16_t(QChar::ReplacementCharacter);
        *dst++ = QChar(unit);
    }
    if (undecoded)
        *undecoded = bad;
    return dst;
}

QChar* DecodeInto(QChar* dst, const char* bytes, qsizetype length) {
    return DecodeInto(dst, bytes, length, length);
}

void AppendDecoded(QString& out, const char* bytes, qsizetype length) {
    const qsizetype start = out.size();
    out.resize(start + length); // at most one character a byte
    QChar* const end = DecodeInto(out.data() + start, bytes, length);
    out.truncate(end - out.constData());
}

qsizetype CodePointLength(QStringView text, qsizetype at) {
    if (IsHighSurrogate(text[at].unicode()) && at + 1 < text.size() &&
        IsLowSurrogate(text[at + 1].unicode()))
        return 2;
    return 1;
}

} // namespace cp932

QString ConvertLookAlikes(const QString& text) {
    auto heldForm = [](char16_t u) -> char16_t {
        for (const auto& [from, to] : cp932::kLookAlikes) {
            if (u == from)
                return to;
        }
        return u;
    };
    // Most texts hold none: copy only when one is found.
    qsizetype first = 0;
    while (first < text.size() && heldForm(text[first].unicode()) == text[first].unicode())
        ++first;
    if (first == text.size())
        return text;
    QString result = text;
    QChar* data = result.data();
    for (qsizetype i = first; i < result.size(); ++i)
        data[i] = QChar(heldForm(data[i].unicode()));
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
