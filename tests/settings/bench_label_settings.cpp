// The first run's 226 keys written in one commit, against a bare QSettings
// writing the same keys and texts with one sync: the store's own limit. And
// the start-up's reading of them back, against a bare QSettings reading every
// key of the section. The two sides run in turn (A B A B ...), each into a
// folder of its own, so that no round finds the file in QSettings' cache.
// The version check of a current store (which also sees that the file reads
// whole) against a bare QSettings reading every key of the section, the
// least a check of the whole file costs. For comparison, the same keys
// written one by one, one commit each.
// Goals: the first run at most 1.5 times the bare writing; the start-up's
// reading, which also parses and checks every value, at most 4.5 times the
// bare reading (3.4 times today: a doubling shows); the version check at
// most 2 times the bare reading of every key.
#include "settings/label_settings.h"

#include "bench_compare.h"
#include "temp_config.h"

#include <QCoreApplication>
#include <QSettings>

#include <cstdio>

using namespace torvan;

namespace {

constexpr int kRounds = 15;

// A folder of its own for every call.
class FreshFolders {
public:
    explicit FreshFolders(const test::TempConfig& config) : config_(config) {}
    void next() {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           config_.path() + QStringLiteral("/%1").arg(count_++));
    }

private:
    const test::TempConfig& config_;
    int count_ = 0;
};

QSettings BareStore() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, SettingsStore::organisation(),
                     LabelSettings::application());
}

void FirstRun(SettingsStore& store) {
    LabelSettings settings(store);
    LabelSheet sheet;
    settings.CheckSettingsVersion(sheet, FirstRunGeometry{});
}

// The keys and texts that the first run writes, in the order of the file.
KeyValues FirstRunKeys(FreshFolders& folders) {
    folders.next();
    SettingsStore store;
    FirstRun(store);
    QSettings written = BareStore();
    written.beginGroup(LabelSettings::section());
    KeyValues values;
    for (const QString& key : written.childKeys())
        values.append({key, written.value(key).toString()});
    return values;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    test::TempConfig config;
    FreshFolders folders(config);
    const KeyValues values = FirstRunKeys(folders);
    const QString section = LabelSettings::section();
    std::printf("bench_label_settings: %lld keys, %d rounds of each side in turn;\n"
                "median [25th-75th percentile]\n",
                static_cast<long long>(values.size()), kRounds);

    SettingsStore store;
    const bench::Comparison writing = bench::CompareInterleaved(
        kRounds, 1,
        [&] {
            folders.next();
            FirstRun(store);
        },
        [&] {
            folders.next();
            QSettings bare = BareStore();
            bare.beginGroup(section);
            for (const auto& [key, value] : values)
                bare.setValue(key, value);
            bare.endGroup();
            bare.sync();
        });
    bench::PrintComparison("first run: all keys written", "one commit (LabelSettings)",
                           "bare QSettings, one sync", writing);

    // Both read the same file, made once; a QSettings made anew reads it
    // from the disk again.
    folders.next();
    FirstRun(store);
    auto readEveryKey = [&] {
        QSettings bare = BareStore();
        bare.beginGroup(section);
        qsizetype total = 0;
        for (const QString& key : bare.childKeys())
            total += bare.value(key).toString().size();
        if (total == 0)
            std::printf("no keys read\n");
    };
    const bench::Comparison reading = bench::CompareInterleaved(
        kRounds, 5,
        [&] {
            LabelSettings settings(store);
            LabelSheet sheet;
            settings.ReadStartupValues(sheet);
        },
        readEveryKey);
    bench::PrintComparison("start-up: all keys read", "ReadStartupValues",
                           "bare QSettings, every key", reading);

    // The version check of a current store reads the file once more as
    // text and through the INI reader, to see that it reads whole.
    const bench::Comparison checking = bench::CompareInterleaved(
        kRounds, 5,
        [&] {
            LabelSettings settings(store);
            LabelSheet sheet;
            settings.CheckSettingsVersion(sheet, FirstRunGeometry{});
        },
        readEveryKey);
    bench::PrintComparison("start-up: version of a current store", "CheckSettingsVersion",
                           "bare QSettings, every key", checking);
    bool met = bench::ReportGoal("settings first run / bare QSettings", writing.ratio.median, " x",
                                 bench::Bound::AtMost, 1.5);
    met = bench::ReportGoal("settings start-up read / bare QSettings", reading.ratio.median, " x",
                            bench::Bound::AtMost, 4.5) &&
          met;
    met = bench::ReportGoal("settings version check / bare QSettings reading every key",
                            checking.ratio.median, " x", bench::Bound::AtMost, 2) &&
          met;

    const bench::Spread single = bench::Summarise([&] {
        std::vector<double> times;
        for (int round = 0; round < 3; ++round) {
            folders.next();
            times.push_back(bench::TimeMs(
                [&] {
                    for (const auto& [key, value] : values)
                        (void)store.write(LabelSettings::application(), section, key, value);
                },
                1));
        }
        return times;
    }());
    std::printf("for comparison\n");
    bench::PrintSpread("the same keys one by one, one commit each", single);
    return met ? 0 : 1;
}
