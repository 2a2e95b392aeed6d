#include "files/cp932.h"

namespace torvan {

QString ConvertLookAlikes(const QString& text) { return text; }

std::optional<QString> FirstUnencodableCharacter(const QString&) { return std::nullopt; }

QByteArray EncodeCp932(const QString& text, bool* ok) {
    if (ok)
        *ok = true;
    return text.toLocal8Bit();
}

QString DecodeCp932(const QByteArray& bytes) { return QString::fromLocal8Bit(bytes); }

} // namespace torvan
