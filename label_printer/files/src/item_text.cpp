#include "files/item_text.h"

#include "cp932_codec.h"
#include "files/cp932.h"
#include "model/label_sheet.h"

#include <string>

namespace torvan {

QString PrepareItemText(const QString& typed) {
    return ConvertLookAlikes(TrimBlanks(typed));
}

qsizetype FirstUnstorableIndex(QStringView text) {
    // The writer's own encoding of a field: its table refuses the separators
    // and encodes the look-alikes as their held forms.
    std::string scratch(size_t(cp932::kMaxBytesPerUnit * text.size()), '\0');
    qsizetype bad = -1;
    cp932::EncodeInto(scratch.data(), text, cp932::Mode::LabelFileField, &bad);
    return bad;
}

QString CharacterAt(QStringView text, qsizetype index) {
    return text.sliced(index, cp932::CodePointLength(text, index)).toString();
}

CharacterName NameCharacter(const QString& character) {
    // A lone surrogate stands for itself, not for U+FFFD.
    const char32_t code = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                                : character[0].unicode();
    CharacterName name;
    name.code =
        QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper();
    if (QChar::isPrint(code) && !QChar::isSpace(code))
        name.visible = character;
    return name;
}

std::optional<QString> UnstorableCharacter(const QString& prepared) {
    const qsizetype bad = FirstUnstorableIndex(prepared);
    if (bad < 0)
        return std::nullopt;
    const CharacterName name = NameCharacter(CharacterAt(prepared, bad));
    return name.visible.isEmpty() ? name.code : name.visible;
}

} // namespace torvan
