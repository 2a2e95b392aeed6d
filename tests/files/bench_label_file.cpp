// Reading plus writing a full version 3.01 label file (all 300 texts filled
// with 60 Japanese characters), each side by side with a baseline in one
// run, the two sides in turn (A B A B ...):
//
// - on disk, for comparison: our safe save and read against the same bytes
//   through the same safe-save steps (a temporary file beside the target,
//   write, fdatasync, rename), read back with plain read calls and split
//   into lines;
// - the code page 932 codec alone (all bytes decoded at once into UTF-16
//   and encoded back) against the converters a programmer would otherwise
//   use for the same round trip: glibc's iconv ("CP932") and Qt's
//   QStringDecoder / QStringEncoder ("Shift_JIS"), each into buffers kept
//   from call to call. Goal: the codec at least 4 times as fast as each.
// - the format: our reader and writer over a QBuffer against the codec
//   alone, that is the format's own cost beyond decoding and encoding.
//   Goal: at most 2 times the codec.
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
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <iconv.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

using namespace torvan;

namespace {

constexpr int kRounds = 61;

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
    bench::PrintComparison("on disk, for comparison: safe save, then read",
                           "label file write + read", "same bytes, same safe-save steps + lines",
                           disk);

    // Every in-memory side keeps its buffers from call to call, so that no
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

    // The codec alone: the whole file decoded at once into one buffer, and
    // encoded back into another.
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

    // glibc's iconv, the same round trip through UTF-16.
    iconv_t toUtf16 = iconv_open("UTF-16LE", "CP932");
    iconv_t fromUtf16 = iconv_open("CP932", "UTF-16LE");
    if (toUtf16 == iconv_t(-1) || fromUtf16 == iconv_t(-1))
        Fail("glibc's iconv has no CP932");
    std::string iconvUtf16(size_t(4 * bytes.size()), '\0');
    std::string iconvBytes(size_t(2 * bytes.size()), '\0');
    auto iconvRoundTrip = [&] {
        char* in = const_cast<char*>(bytes.constData());
        size_t inLeft = size_t(bytes.size());
        char* out = iconvUtf16.data();
        size_t outLeft = iconvUtf16.size();
        iconv(toUtf16, nullptr, nullptr, nullptr, nullptr);
        if (iconv(toUtf16, &in, &inLeft, &out, &outLeft) == size_t(-1))
            Fail("glibc's iconv cannot decode the file");
        char* wide = iconvUtf16.data();
        size_t wideLeft = size_t(out - wide);
        char* back = iconvBytes.data();
        size_t backLeft = iconvBytes.size();
        iconv(fromUtf16, nullptr, nullptr, nullptr, nullptr);
        if (iconv(fromUtf16, &wide, &wideLeft, &back, &backLeft) == size_t(-1) ||
            back - iconvBytes.data() != bytes.size())
            Fail("glibc's iconv cannot encode the file back");
    };

    // Qt's converters by name (ICU), the same round trip.
    QStringDecoder qtDecoder("Shift_JIS");
    QStringEncoder qtEncoder("Shift_JIS");
    if (!qtDecoder.isValid() || !qtEncoder.isValid())
        Fail("Qt has no Shift_JIS converter");
    QString qtDecoded(bytes.size(), Qt::Uninitialized);
    QByteArray qtEncoded(2 * bytes.size(), Qt::Uninitialized);
    auto qtRoundTrip = [&] {
        qtDecoder.resetState();
        QChar* const end = qtDecoder.appendToBuffer(qtDecoded.data(), bytes);
        qtEncoder.resetState();
        char* const stop =
            qtEncoder.appendToBuffer(qtEncoded.data(), QStringView(qtDecoded.constData(), end));
        if (qtDecoder.hasError() || stop == qtEncoded.data())
            Fail("Qt's converter cannot read the file");
    };

    // Each side against its floor, and the goal of the ratio.
    struct Measured {
        const char* title;
        const char* oursName;
        std::function<void()> ours;
        const char* baseName;
        std::function<void()> base;
        const char* goal;
        bench::Bound bound;
        double limit;
    };
    const Measured measured[] = {
        {"code page 932 round trip: glibc's iconv against our codec",
         "iconv CP932 to UTF-16 and back", iconvRoundTrip, "decode all + encode all (codec)",
         codecAlone, "codec speed-up over glibc iconv CP932", bench::Bound::AtLeast, 4},
        {"code page 932 round trip: Qt's converter against our codec",
         "QStringDecoder/QStringEncoder Shift_JIS", qtRoundTrip, "decode all + encode all (codec)",
         codecAlone, "codec speed-up over QStringDecoder/QStringEncoder Shift_JIS",
         bench::Bound::AtLeast, 4},
        {"in memory, the format's own cost: against the codec alone",
         "label file write + read (QBuffer)", labelFileInMemory,
         "decode all + encode all (codec alone)", codecAlone,
         "label file write + read / codec alone", bench::Bound::AtMost, 2},
    };
    bool met = true;
    for (const Measured& m : measured) {
        const bench::Comparison c = bench::CompareInterleaved(kRounds, 20, m.ours, m.base);
        bench::PrintComparison(m.title, m.oursName, m.baseName, c);
        met = bench::ReportGoal(m.goal, c.ratio.median, " x", m.bound, m.limit) && met;
    }
    iconv_close(toUtf16);
    iconv_close(fromUtf16);
    if (failures != 0)
        Fail("the label file could not be written or read");
    if (back.Texts[29].text[9] != sheet.Texts[29].text[9])
        Fail("the label file read back differs");
    return met ? 0 : 1;
}
