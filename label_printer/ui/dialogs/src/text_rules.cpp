#include "dialogs/text_rules.h"

#include "files/cp932.h"
#include "model/label_sheet.h"

#include <QList>
#include <QStringView>

namespace torvan {

namespace {

bool Refused(char32_t c) {
    if (c == U',' || c == U'\n' || c == U'\r')
        return true;
    return FirstUnencodableCharacter(QString::fromUcs4(&c, 1)).has_value();
}

QString NameOf(char32_t c) {
    if (QChar::isPrint(c) && !QChar::isSpace(c))
        return QString::fromUcs4(&c, 1);
    return QStringLiteral("U+") + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0');
}

} // namespace

QString PrepareItemText(const QString& typed) {
    return ConvertLookAlikes(TrimBlanks(typed));
}

std::optional<QString> UnstorableCharacter(const QString& prepared) {
    for (const char32_t c : QStringView(prepared).toUcs4()) {
        if (Refused(c))
            return NameOf(c);
    }
    return std::nullopt;
}

QString UnstorableCharacterMessage(const QString& named) {
    return QStringLiteral("項目に") + QLatin1Char('"') + named + QLatin1Char('"') +
           QStringLiteral("の記号を入力することはできません");
}

} // namespace torvan
