// Feeds arbitrary bytes to the label file reader as a file on disk, then
// writes the sheet it produced and reads that back.
#include "files/label_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QTemporaryDir& WorkDir() {
    static QTemporaryDir dir;
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = WorkDir().filePath(QStringLiteral("input.dat"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    torvan::LabelSheet sheet;
    if (torvan::ReadLabelFile(sheet, path)) {
        // Whatever was read must survive a save and a second read.
        const QString copy = WorkDir().filePath(QStringLiteral("copy.dat"));
        torvan::LabelSheet again;
        if (torvan::WriteLabelFile(sheet, copy))
            (void)torvan::ReadLabelFile(again, copy);
    }
    return 0;
}
