// Reading plus writing a full version 3.01 label file (all 300 texts filled
// with 60 Japanese characters) against reading and writing the same bytes
// with plain std::fstream calls, side by side in one run.
//
//   bench_label_file [--dir=FOLDER] [Google Benchmark options]
//
// The files go to a temporary folder under FOLDER (default: the system's
// temporary folder). The label file writer makes sure the file is on the
// disk before it replaces the old one, which plain fstream does not, so on a
// real disk the figures differ by about one disk flush; run it also with
// --dir=/dev/shm to see the cost of the format alone.
#include "files/label_file.h"
#include "model/stock_catalogue.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

using namespace torvan;

namespace {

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

struct Fixture {
    QTemporaryDir dir;
    LabelSheet sheet = FullSheet();
    QString labelPath;
    std::string plainPath;
    std::string bytes; // what the writer writes, for the plain baseline

    explicit Fixture(const QString& parent)
        : dir(parent.isEmpty() ? QString() : parent + QStringLiteral("/bench_label_file-XXXXXX")) {
        labelPath = dir.filePath(QStringLiteral("label.dat"));
        plainPath = dir.filePath(QStringLiteral("plain.dat")).toStdString();
        if (!dir.isValid() || !WriteLabelFile(sheet, labelPath)) {
            std::fprintf(stderr, "bench_label_file: cannot write into %s\n",
                         qPrintable(dir.path()));
            std::exit(1);
        }
        QFile f(labelPath);
        f.open(QIODevice::ReadOnly);
        bytes = f.readAll().toStdString();
    }
};

Fixture* g_fixture = nullptr;

void BM_LabelFileReadWrite(benchmark::State& state) {
    LabelSheet back;
    int failures = 0;
    for (auto _ : state) {
        const bool ok = WriteLabelFile(g_fixture->sheet, g_fixture->labelPath).ok() &&
                        ReadLabelFile(back, g_fixture->labelPath).ok();
        failures += ok ? 0 : 1;
        benchmark::DoNotOptimize(back.Texts[29].text[9].constData());
    }
    if (failures != 0)
        state.SkipWithError("the label file could not be written or read");
    state.SetBytesProcessed(state.iterations() * 2 * int64_t(g_fixture->bytes.size()));
}

void BM_PlainFstreamReadWrite(benchmark::State& state) {
    const std::string& bytes = g_fixture->bytes;
    std::string line;
    for (auto _ : state) {
        {
            std::ofstream out(g_fixture->plainPath, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), std::streamsize(bytes.size()));
        }
        size_t total = 0;
        {
            std::ifstream in(g_fixture->plainPath, std::ios::binary);
            while (std::getline(in, line))
                total += line.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * 2 * int64_t(bytes.size()));
}

// Prints as usual and keeps the mean time per iteration of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred)
                seconds[run.run_name.function_name] =
                    run.real_accumulated_time / double(run.iterations);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString parent;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--dir=", 6) == 0)
            parent = QString::fromLocal8Bit(argv[i] + 6);
        else
            args.push_back(argv[i]);
    }
    int benchArgc = int(args.size());
    benchmark::Initialize(&benchArgc, args.data());

    Fixture fixture(parent);
    g_fixture = &fixture;
    std::printf("label file: %zu bytes, in %s\n", fixture.bytes.size(),
                qPrintable(fixture.dir.path()));

    benchmark::RegisterBenchmark("BM_LabelFileReadWrite", BM_LabelFileReadWrite)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PlainFstreamReadWrite", BM_PlainFstreamReadWrite)
        ->Unit(benchmark::kMicrosecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto label = reporter.seconds.find("BM_LabelFileReadWrite");
    const auto plain = reporter.seconds.find("BM_PlainFstreamReadWrite");
    if (label == reporter.seconds.end() || plain == reporter.seconds.end())
        return 0; // filtered out
    const double ratio = label->second / plain->second;
    std::printf("label file read+write:  %10.1f us\n", label->second * 1e6);
    std::printf("plain fstream read+write: %8.1f us\n", plain->second * 1e6);
    std::printf("ratio: %.2f (goal: at most 3)\n", ratio);
    return 0;
}
