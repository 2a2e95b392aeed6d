// Feeds arbitrary bytes to the label file reader as a file on disk; whatever
// it reads must survive a save and a second read unchanged (both in memory),
// but for the characters the save reports as written "?", and a second save
// must write the same bytes.
#include "files/label_file.h"
#include "fuzz_input_file.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using torvan::fuzz::WorkDir;

namespace {

void Require(bool holds, const char* what) {
    if (holds)
        return;
    std::fprintf(stderr, "fuzz_label_file: %s\n", what);
    std::abort();
}

// The texts as a save writes them, without the blanks at both ends: a cell
// read from a short field is not padded as one that was never read.
void TrimTexts(torvan::LabelSheet& sheet) {
    for (torvan::LabelTexts& texts : sheet.Texts) {
        for (QString& text : texts.text)
            text = torvan::TrimBlanks(text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = WorkDir().filePath(QStringLiteral("input.dat"));
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!torvan::fuzz::WriteInputFile(path, input))
        return 0;
    torvan::LabelSheet sheet;
    if (!torvan::ReadLabelFile(sheet, path))
        return 0;

    QByteArray saved;
    QBuffer out(&saved);
    out.open(QIODevice::WriteOnly);
    const torvan::LabelFileResult written = torvan::WriteLabelFile(sheet, out);
    Require(written.ok(), "a sheet that was read could not be saved");
    out.close();
    // What the save wrote as "?" the sheet now holds as "?", as after Save.
    torvan::TakeQuestionMarks(sheet, written.replaced);

    QBuffer in(&saved);
    in.open(QIODevice::ReadOnly);
    torvan::LabelSheet again;
    Require(torvan::ReadLabelFile(again, in).ok(), "a saved sheet could not be read back");
    // The undecodable bytes the reader kept count through what they write: a
    // kept field that the reader then gave another value is written as the
    // value, and its entry no longer matters.
    QByteArray savedAgain;
    QBuffer outAgain(&savedAgain);
    outAgain.open(QIODevice::WriteOnly);
    Require(torvan::WriteLabelFile(again, outAgain).ok(), "the sheet read back could not be saved");
    Require(savedAgain == saved, "the second save wrote other bytes than the first");
    again.Undecoded = sheet.Undecoded;
    TrimTexts(sheet);
    TrimTexts(again);
    Require(again == sheet, "the sheet read back differs from the sheet that was saved");
    return 0;
}
