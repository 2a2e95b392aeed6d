#include "dialogs/text_rules.h"

#include "files/cp932.h"
#include "model/label_sheet.h"

#include <QList>
#include <QStringView>

namespace torvan {

namespace {

// One character as a string. QString::fromUcs4 would take a leading U+FEFF
// for a byte-order mark and drop it, and the empty rest would pass the check.
QString CharacterText(char32_t c) {
    if (QChar::requiresSurrogates(c)) {
        const QChar pair[] = {QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c))};
        return QString(pair, 2);
    }
    return QString(QChar(char16_t(c)));
}

bool Refused(char32_t c) {
    if (c == U',' || c == U'\n' || c == U'\r')
        return true;
    return FirstUnencodableCharacter(CharacterText(c)).has_value();
}

QString NameOf(char32_t c) {
    if (QChar::isPrint(c) && !QChar::isSpace(c))
        return CharacterText(c);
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
