// Reading plus writing a full version 3.01 label file (all 300 texts filled
// with 60 Japanese characters), against two baselines that do the same
// without the format, each side by side in one run with the two sides in
// turn (A B A B ...):
//
// - on disk: our safe save and read against the same bytes through the same
//   safe-save steps (a temporary file beside the target, write, fdatasync,
//   rename), read back with plain read calls and split into lines;
// - in memory, the format alone: decoding, parsing, formatting and encoding
//   (the reader and writer over a QBuffer) against the same bytes written
//   to a std::ostringstream and read back with std::getline, the raw bytes
//   through the standard library's streams. Goal: at most 3. For
//   comparison, also against bare copies: into a QBuffer, and each line
//   copied out of it. Every side keeps its buffers from call to call: a
//   baseline that allocates afresh measures the allocator and the page
//   faults of its buffers (several times the copying itself), not the bytes.
// - in memory, the floor of code page 932: the codec alone, all bytes
//   decoded at once into one QString and encoded back, against the bare
//   copies (what any reader and writer of code page 932 costs at least);
//   and our reader and writer against the codec alone (the format's own
//   cost beyond decoding and encoding).
//
//   bench_label_file [--dir=FOLDER]
//
// The files go to a temporary folder under FOLDER (default: the system's
// temporary folder); on a real disk the flush dominates both sides.
#include "files/label_file.h"
#include "model/stock_catalogue.h"

#include "bench_compare.h"
#include "cp932_codec.h" // the codec, from label_printer/files/src

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

using namespace torvan;

namespace {

constexpr int kRounds = 31;

LabelSheet FullSheet() {
    LabelSheet sheet;
    FactoryDefaults(sheet);
    const QString pattern =
        QStringLiteral("ビデオテープ録画予約番組表第一巻映画名作劇場㈱①～－髙﨑ﾌｧｲﾙ");
    for (int label = 0; label < kLabelCapacity; ++label) {
        for (int item = 0; item < kItemCount; ++item) {
            QString text;
            for (int i = 0; i < kTextLength; ++i)
                text.append(pattern[(label * 7 + item * 3 + i) % pattern.size()]);
            sheet.Texts[label].set(item, text);
        }
    }
    return sheet;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "bench_label_file: %s\n", what);
    std::exit(1);
}

// The bytes through the writer's safe-save steps, without the format.
void SafeSaveBytes(const std::string& path, const QByteArray& bytes) {
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        Fail("cannot make a temporary file");
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() &&
                         ::fdatasync(fd) == 0;
    ::close(fd);
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0)
        Fail("cannot save the plain bytes");
}

// The lines of the bytes, each copied out as std::getline does (without
// the stream around it): the least a line reader does.
qsizetype CopyLines(QByteArrayView bytes) {
    qsizetype total = 0;
    std::string line;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        const void* lf = std::memchr(p, '\n', size_t(end - p));
        const char* stop = lf ? static_cast<const char*>(lf) : end;
        line.assign(p, stop);
        total += qsizetype(line.size()) + (lf ? 1 : 0);
        p = lf ? stop + 1 : end;
    }
    return total;
}

// The whole file read with plain read calls, then its lines.
qsizetype ReadFileLines(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return -1;
    std::string bytes;
    char chunk[16 * 1024];
    ssize_t got;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, size_t(got));
    ::close(fd);
    return CopyLines(bytes);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString parent;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--dir=", 6) == 0)
            parent = QString::fromLocal8Bit(argv[i] + 6);
    }
    QTemporaryDir dir(parent.isEmpty() ? QString()
                                       : parent + QStringLiteral("/bench_label_file-XXXXXX"));
    const LabelSheet sheet = FullSheet();
    const QString labelPath = dir.filePath(QStringLiteral("label.dat"));
    const std::string plainPath = dir.filePath(QStringLiteral("plain.dat")).toStdString();
    if (!dir.isValid() || !WriteLabelFile(sheet, labelPath))
        Fail("cannot write into the folder");
    QByteArray bytes;
    {
        QFile file(labelPath);
        if (!file.open(QIODevice::ReadOnly))
            Fail("cannot read the label file back");
        bytes = file.readAll();
    }
    std::printf("bench_label_file: a full label file of %lld bytes, in %s;\n"
                "%d rounds of each side in turn, median [25th-75th percentile]\n",
                static_cast<long long>(bytes.size()), qPrintable(dir.path()), kRounds);

    LabelSheet back;
    int failures = 0;
    const bench::Comparison disk = bench::CompareInterleaved(
        kRounds, 1,
        [&] {
            const bool ok =
                WriteLabelFile(sheet, labelPath).ok() && ReadLabelFile(back, labelPath).ok();
            failures += ok ? 0 : 1;
        },
        [&] {
            SafeSaveBytes(plainPath, bytes);
            if (ReadFileLines(plainPath) != bytes.size())
                Fail("cannot read the plain bytes back");
        });
    bench::PrintComparison("on disk: safe save, then read", "label file write + read",
                           "same bytes, same safe-save steps + lines", disk, 0);

    // The in-memory sides keep their buffers from call to call, so that no
    // side pays for fresh pages.
    QByteArray written;
    written.reserve(2 * bytes.size());
    auto labelFileInMemory = [&] {
        QBuffer out(&written);
        out.open(QIODevice::WriteOnly); // empties it, keeping the room
        bool ok = WriteLabelFile(sheet, out).ok();
        out.close();
        QBuffer in(&written);
        in.open(QIODevice::ReadOnly);
        ok = ReadLabelFile(back, in).ok() && ok;
        failures += ok ? 0 : 1;
    };
    // The streams, too, keep their buffers: each call overwrites what the
    // last one wrote, and the reading stream takes the bytes into its own
    // buffer (a copy) and hands them out line by line.
    std::ostringstream out;
    std::istringstream in;
    const std::string raw = bytes.toStdString();
    std::string line;
    const bench::Comparison streams =
        bench::CompareInterleaved(kRounds, 20, labelFileInMemory, [&] {
            out.seekp(0);
            out.write(raw.data(), std::streamsize(raw.size()));
            in.clear();
            in.str(raw);
            qsizetype total = 0;
            while (std::getline(in, line))
                total += qsizetype(line.size()) + 1;
            if (!out || total != bytes.size())
                Fail("the bytes through the streams differ");
        });
    const bool met = bench::PrintComparison(
        "in memory, the format alone: encode + write, read + decode + parse",
        "label file write + read (QBuffer)", "the bytes: ostream write, getline", streams, 3);
    QByteArray copy;
    copy.reserve(2 * bytes.size());
    auto copyBytes = [&] {
        QBuffer out(&copy);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        if (CopyLines(copy) != bytes.size())
            Fail("the copied bytes differ");
    };
    const bench::Comparison copies =
        bench::CompareInterleaved(kRounds, 20, labelFileInMemory, copyBytes);
    bench::PrintComparison("in memory, for comparison: against bare copies of the bytes",
                           "label file write + read (QBuffer)",
                           "copy into a QBuffer + copies of the lines", copies, 0);

    // The codec alone: the whole file decoded at once into one buffer, and
    // encoded back into another; both buffers are kept.
    QString decoded(bytes.size(), Qt::Uninitialized);
    std::string encoded(size_t(cp932::kMaxBytesPerUnit * bytes.size()), '\0');
    auto codecAlone = [&] {
        QChar* const end = cp932::DecodeInto(decoded.data(), bytes.constData(), bytes.size());
        qsizetype bad = -1;
        const char* const stop = cp932::EncodeInto(
            encoded.data(), QStringView(decoded.constData(), end), cp932::Mode::Plain, &bad);
        if (bad >= 0 || stop - encoded.data() != bytes.size())
            Fail("the bytes through the codec differ");
    };
    codecAlone();
    if (QByteArrayView(encoded.data(), bytes.size()) != bytes)
        Fail("the bytes through the codec differ");
    const bench::Comparison codec = bench::CompareInterleaved(kRounds, 20, codecAlone, copyBytes);
    bench::PrintComparison("in memory, the floor: code page 932 alone against bare copies",
                           "decode all + encode all (codec alone)",
                           "copy into a QBuffer + copies of the lines", codec, 0);
    const bench::Comparison format =
        bench::CompareInterleaved(kRounds, 20, labelFileInMemory, codecAlone);
    bench::PrintComparison("in memory, the format's own cost: against the codec alone",
                           "label file write + read (QBuffer)",
                           "decode all + encode all (codec alone)", format, 0);
    if (failures != 0)
        Fail("the label file could not be written or read");
    if (back.Texts[29].text[9] != sheet.Texts[29].text[9])
        Fail("the label file read back differs");
    std::printf("goal %s\n", met ? "met" : "NOT met");
    return 0;
}
