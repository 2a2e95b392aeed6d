#include "settings/settings_values.h"

#include <array>
#include <charconv>
#include <cmath>

namespace torvan {

QString IntegerText(long long value) {
    return QString::number(value);
}

QString FloatText(float value) {
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    // Plain notation for the magnitudes of positions, sizes and offsets; the
    // shortest form (which may have an exponent) only far outside them.
    const float magnitude = std::fabs(value);
    const bool plain = magnitude >= 1e-5f && magnitude < 1e10f;
    std::array<char, 64> buffer{};
    const auto result = plain ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                              std::chars_format::fixed)
                              : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

QString JoinList(const QStringList& fields) {
    return fields.join(QLatin1Char(','));
}

QStringList SplitList(const QString& text) {
    QStringList fields = (text + QLatin1Char(',')).split(QLatin1Char(','));
    fields.removeLast(); // the piece after the appended comma
    for (QString& field : fields)
        field = field.trimmed();
    return fields;
}

std::optional<int16_t> ToInt16(const QString& field) {
    bool ok = false;
    const short value = field.trimmed().toShort(&ok, 10);
    if (!ok)
        return std::nullopt;
    return static_cast<int16_t>(value);
}

std::optional<int32_t> ToInt32(const QString& field) {
    bool ok = false;
    const int value = field.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<float> ToFloat(const QString& field) {
    bool ok = false;
    const float value = field.trimmed().toFloat(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace torvan
