/*
 * Converts floats to text and back with std::to_chars and std::from_chars, which ignore the
 * locale. Both ParseFloat forms share one template, and ParseTypedFloat only strips what people
 * may type in addition before it calls ParseFloat. The dialog helpers at the end build on these.
 */
#include "model/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace torvan {

namespace {

char* WriteZero(char* first) {
    *first = '0';
    return first + 1;
}

// Whole numbers below 2^24 are exact in a float; their shortest plain form
// is the integer's, and the integer conversion is the quicker.
bool IsSmallWholeNumber(float value) {
    // The bound also keeps the cast to int32_t in FormatFloat within range.
    return std::abs(value) < 16777216.0f && value == std::trunc(value);
}

} // namespace

char* FormatFloat(char* first, float value, FloatNotation notation) {
    char* const last = first + kFloatTextRoom;
    // Shortest skips this step, so there -0 comes out as "-0".
    if (notation != FloatNotation::Shortest && (value == 0 || !std::isfinite(value)))
        return WriteZero(first); // no "-0"
    switch (notation) {
    case FloatNotation::Plain:
        if (IsSmallWholeNumber(value))
            return std::to_chars(first, last, static_cast<int32_t>(value)).ptr;
        return std::to_chars(first, last, value, std::chars_format::fixed).ptr;
    case FloatNotation::PlainNearOne: {
        const float magnitude = std::fabs(value);
        // 11002.5 lies inside the range and is written in plain decimals; 1e-7 lies below it and
        // goes to the form that may use an exponent.
        if (magnitude >= 1e-5f && magnitude < 1e10f)
            return std::to_chars(first, last, value, std::chars_format::fixed).ptr;
        return std::to_chars(first, last, value).ptr;
    }
    case FloatNotation::Shortest:
        break;
    }
    return std::to_chars(first, last, value).ptr;
}

QString FloatToText(float value, FloatNotation notation) {
    char buffer[kFloatTextRoom];
    const char* end = FormatFloat(buffer, value, notation);
    // to_chars writes no terminating zero, so the length has to come from the end pointer.
    return QString::fromLatin1(buffer, end - buffer);
}

namespace {

// ParseFloat over UTF-16 units or bytes alike; number is set on success only.
template <typename Unit> bool ParseFloatUnits(const Unit* text, qsizetype size, float& number) {
    // Most fields are small whole numbers (12, 2, 38), exact as floats.
    if (size > 0 && size <= 8) {
        // The quick path for an optional "-" and digits. Eight units give at most 99999999, which
        // fits an int32_t. Anything else, such as "10.5" or a lone "-", clears digits, and the
        // general path below starts again from the first unit.
        const bool negative = text[0] == Unit('-');
        int32_t whole = 0;
        qsizetype i = negative ? 1 : 0;
        bool digits = i < size;
        for (; digits && i < size; ++i) {
            const unsigned u = text[i];
            digits = u >= '0' && u <= '9';
            whole = whole * 10 + int32_t(u - '0');
        }
        if (digits) {
            number = static_cast<float>(negative ? -whole : whole);
            return true;
        }
    }
    char small[kFloatTextRoom];
    std::string large;
    char* ascii = small;
    // Long but valid texts, such as many digits after the point, go to the heap instead of being
    // refused.
    if (size > qsizetype(sizeof small)) {
        large.resize(size_t(size));
        ascii = large.data();
    }
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned u = text[i];
        if (u >= 0x80)
            return false; // numbers are plain ASCII
        ascii[i] = static_cast<char>(u);
    }
    float value = 0;
    const char* const end = ascii + size;
    const auto [stop, ec] = std::from_chars(ascii, end, value);
    // Asking for stop == end refuses trailing characters as in "12mm". from_chars also reads "inf"
    // and "nan", hence the check for a finite value.
    if (ec != std::errc() || stop != end || !std::isfinite(value))
        return false;
    number = value;
    return true;
}

} // namespace

std::optional<float> ParseFloat(QStringView text) {
    float number = 0;
    if (!ParseFloatUnits(text.utf16(), text.size(), number))
        return std::nullopt;
    return number;
}

bool ParseFloat(QByteArrayView text, float& number) {
    return ParseFloatUnits(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                           number);
}

std::optional<float> ParseTypedFloat(QStringView text) {
    QStringView number = text.trimmed();
    if (number.startsWith(QLatin1Char('+'))) {
        // from_chars takes no "+", so it is removed here: "+12" is read as "12". Without the next
        // check "+-3" would pass as -3.
        number = number.sliced(1);
        if (number.startsWith(QLatin1Char('-')))
            return std::nullopt; // one sign at most
    }
    return ParseFloat(number);
}

QString FullWidthNumber(int n) {
    // 0xFF10 is the full-width zero, so 3 gives 0xFF13. Negative numbers take the ASCII form
    // below.
    if (n >= 0 && n < 10)
        return QString(QChar(char16_t(0xFF10 + n)));
    return QString::number(n);
}

QString ItemCaption(int item) {
    return QStringLiteral("項目") + FullWidthNumber(item + 1);
}

QString ShortestDecimal(float value) {
    return FloatToText(value, FloatNotation::Shortest);
}

float NumberFromText(const QString& text) {
    // A number out of a float's range, such as "1e99", also gives 0.
    return ParseTypedFloat(text).value_or(0.0f);
}

} // namespace torvan
