#pragma once
// What a label file field may hold, the one rule for the item text dialog's
// check and the writer's. The label file keeps the ten texts of a label on
// one comma-separated line in code page 932, so a text (a font name, a stock
// name) must hold no ASCII comma, no line break and only characters that
// code page 932 can write; characters that it holds only as a look-alike are
// changed into that form (ConvertLookAlikes).

#include <QString>
#include <QStringView>

#include <optional>

namespace torvan {

// A typed text as it will be stored: blanks at both ends removed, look-alikes
// changed into their code page 932 forms (〜 into ～ and the like).
QString PrepareItemText(const QString& typed);

// The index of the first character of text that a label file field cannot
// hold (for a character of two UTF-16 units, the first), or -1. A comma, CR
// and LF cannot be held, nor anything code page 932 lacks (U+FEFF, ¥, €,
// emoji, a lone surrogate); look-alikes can, in their held form.
qsizetype FirstUnstorableIndex(QStringView text);

// The whole character (one or two UTF-16 units) at index.
QString CharacterAt(QStringView text, qsizetype index);

// How messages name a character: the character itself where it can be seen
// (empty for a blank, a line break, other invisible characters and lone
// surrogates), and always its code, "U+000A", "U+1F600".
struct CharacterName {
    QString visible;
    QString code;
};
CharacterName NameCharacter(const QString& character);

// The first character of a prepared text that the label file cannot hold,
// as the item text dialog names it: the character itself, or its code
// ("U+000A") where it cannot be seen. No result when the text can be stored.
std::optional<QString> UnstorableCharacter(const QString& prepared);

} // namespace torvan
