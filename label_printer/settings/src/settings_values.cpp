#include "settings/settings_values.h"

#include "model/number_text.h"

namespace torvan {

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
    return ParseTypedFloat(field);
}

} // namespace torvan
