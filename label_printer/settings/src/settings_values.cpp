/*
 * Converts settings values to text and back, and joins or splits comma-separated lists. The
 * integer readers share one template that gives no value for text that is not a whole number or
 * does not fit, so a caller must test the result. JoinList adds no quoting, so a field that holds
 * a comma comes back from SplitList as two.
 */
#include "settings/settings_values.h"

#include "model/number_text.h"

#include <limits>

namespace torvan {

namespace {

// A decimal whole number (blanks around it allowed) that the type can hold.
template <typename Integer> std::optional<Integer> ToInteger(const QString& field) {
    bool ok = false;
    const qlonglong value = field.trimmed().toLongLong(&ok, 10);
    // Tested before the cast, which would change the number: "40000" gives no int16_t, as it is
    // above 32767.
    if (!ok || value < std::numeric_limits<Integer>::min() ||
        value > std::numeric_limits<Integer>::max())
        return std::nullopt;
    return static_cast<Integer>(value);
}

} // namespace

QString IntegerText(long long value) {
    return QString::number(value);
}

QString FloatText(float value) {
    return FloatToText(value, FloatNotation::PlainNearOne);
}

QString JoinList(const QStringList& fields) {
    return fields.join(QLatin1Char(','));
}

QStringList SplitList(const QString& text) {
    // "a, ,b" becomes "a, ,b," and gives a, an empty field and b; an empty text gives one empty
    // field, not an empty list.
    QStringList fields = (text + QLatin1Char(',')).split(QLatin1Char(','));
    fields.removeLast(); // the piece after the appended comma
    for (QString& field : fields)
        field = field.trimmed();
    return fields;
}

std::optional<int16_t> ToInt16(const QString& field) {
    return ToInteger<int16_t>(field);
}

std::optional<int32_t> ToInt32(const QString& field) {
    return ToInteger<int32_t>(field);
}

std::optional<float> ToFloat(const QString& field) {
    return ParseTypedFloat(field);
}

} // namespace torvan
