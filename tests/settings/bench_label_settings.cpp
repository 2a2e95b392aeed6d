// How long the first run's 226 keys take to write, in one commit and key by
// key, and how long the start-up takes to read them back.
#include "settings/label_settings.h"

#include "temp_config.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>

#include <cstdio>

using namespace torvan;

namespace {

double Milliseconds(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}

// A folder of its own for every round, so that no round finds the file in
// QSettings' cache.
void FreshFolder(const test::TempConfig& config, int round) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       config.path() + QStringLiteral("/%1").arg(round));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    test::TempConfig config;
    constexpr int kRounds = 10;
    double batched = 0, single = 0, reading = 0;

    for (int round = 0; round < kRounds; ++round) {
        FreshFolder(config, 2 * round);
        SettingsStore store;
        LabelSettings settings(store);
        LabelSheet sheet;
        QElapsedTimer timer;
        timer.start();
        settings.CheckSettingsVersion(sheet, FirstRunGeometry{});
        batched += Milliseconds(timer);

        timer.restart();
        settings.ReadStartupValues(sheet);
        reading += Milliseconds(timer);

        // The same keys and texts, one write (and one commit) each.
        const QString application = LabelSettings::application();
        const QString section = LabelSettings::section();
        QSettings source(QSettings::IniFormat, QSettings::UserScope, SettingsStore::organisation(),
                         application);
        source.beginGroup(section);
        KeyValues values;
        for (const QString& key : source.childKeys())
            values.append({key, source.value(key).toString()});
        FreshFolder(config, 2 * round + 1);
        timer.restart();
        for (const auto& [key, value] : values)
            store.write(application, section, key, value);
        single += Milliseconds(timer);
    }
    std::printf("first run, 226 keys in one commit:  %8.2f ms\n", batched / kRounds);
    std::printf("the same 226 keys written one by one: %8.2f ms\n", single / kRounds);
    std::printf("start-up reading of all keys:       %8.2f ms\n", reading / kRounds);
    std::printf("one commit is %.0f times faster\n", single / batched);
    return 0;
}
