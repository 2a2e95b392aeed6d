// TORVAN-K, the label printer: one main window over the settings store.

#include "desktop_check/desktop_check.h"
#include "product/version.h"
#include "settings_store/settings_store.h"
#include "termination_signals/termination_signals.h"
#include "ui/main/application.h"
#include "ui/main/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    torvan::UseOneMallocArena();
    torvan::ReturnLargeBlocks();
    torvan::AnswerInformationOptions(argc, argv);
    torvan::RequireGraphicalDesktop(argc, argv, "TORVAN-K");
    torvan::UseJapaneseConventions();
    // The menu bar stays in the window, as the program's users know it; this
    // also spares the start-up the search for a global menu service.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    torvan::FontConfigurationReader fontConfiguration;
    QApplication app(argc, argv);
    QApplication::setApplicationName(torvan::ProgramName());
    QGuiApplication::setDesktopFileName(QStringLiteral("torvan-k"));
    torvan::PrepareApplication(app);
    // A session end or shutdown (SIGTERM), a closed terminal (SIGHUP) and
    // Ctrl+C in that terminal (SIGINT) take the exit path, with its
    // question, as the window's close box does.
    torvan::TerminationSignals terminationSignals;
    const QString file = torvan::FileOfCommandLine(app);

    torvan::SettingsStore store;
    torvan::MainWindowServices services;
    services.store = &store;
    torvan::MainWindow window(services);
    QObject::connect(&terminationSignals, &torvan::TerminationSignals::received, &window,
                     [&window] { window.EndOnTerminationSignal(torvan::CanShowWindows()); });
    window.Start();
    // A file from the command line (a file manager's double click) opens
    // once the window stands, as the Open command opens a chosen one.
    if (!file.isEmpty())
        window.OpenLabelFile(file);
    return QApplication::exec();
}
