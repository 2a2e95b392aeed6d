// Feeds arbitrary bytes to the label file reader as a file on disk, then
// writes the sheet it produced and reads that back.
#include "files/label_file.h"
#include "fuzz_input_file.h"

#include <cstddef>
#include <cstdint>

using torvan::fuzz::WorkDir;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = WorkDir().filePath(QStringLiteral("input.dat"));
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!torvan::fuzz::WriteInputFile(path, input))
        return 0;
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
