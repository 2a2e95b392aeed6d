// What the file-reading fuzz targets share: a scratch folder that lives as
// long as the fuzzing process, and the input put into a file there, as the
// reader under test finds its files on disk.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace torvan::fuzz {

inline QTemporaryDir& WorkDir() {
    static QTemporaryDir dir;
    return dir;
}

// False when the file cannot be written: the input is then passed over.
inline bool WriteInputFile(const QString& path, const QByteArray& input) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(input);
    return true;
}

} // namespace torvan::fuzz
