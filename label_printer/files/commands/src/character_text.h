#pragma once
// How the messages of the file commands name a character.

#include <QString>

namespace torvan {

// 「X」(U+XXXX) where it can be seen, else (U+XXXX).
QString DescribeCharacter(const QString& character);

} // namespace torvan
