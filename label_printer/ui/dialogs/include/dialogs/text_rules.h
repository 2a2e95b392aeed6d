#pragma once
// What an item text may hold. The label file keeps the ten texts of a label
// on one comma-separated line in code page 932, so a text must hold no ASCII
// comma, no line break and only characters that code page 932 can write;
// characters that it holds only as a look-alike are changed into that form.

#include <QString>

#include <optional>

namespace torvan {

// A typed text as it will be stored: blanks at both ends removed, look-alikes
// changed into their code page 932 forms (〜 into ～ and the like).
QString PrepareItemText(const QString& typed);

// The first character of a prepared text that the label file cannot hold,
// as the message names it: the character itself, or "U+000A" for a line break
// and other invisible characters. No result when the text can be stored.
std::optional<QString> UnstorableCharacter(const QString& prepared);

// The message that refuses the character:
// "項目に" "\"" character "\"" "の記号を入力することはできません".
QString UnstorableCharacterMessage(const QString& named);

} // namespace torvan
