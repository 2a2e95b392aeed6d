// Purvex: deletes the saved settings of one of the maker's programs so that
// it starts again from its first-run settings.

#include "desktop_check/desktop_check.h"
#include "product/version.h"
#include "remover/application.h"
#include "remover/main_window.h"
#include "termination_signals/termination_signals.h"

#include <QApplication>
#include <QCommandLineParser>

namespace {

void DescribeCommandLine(QCommandLineParser& parser) {
    QCoreApplication::setApplicationName(QStringLiteral("Purvex"));
    QCoreApplication::setApplicationVersion(torvan::ProductVersion());
    parser.setApplicationDescription(QStringLiteral(
        "Purvex: deletes the saved settings of one of four programs (TORVAN-K among\n"
        "them) so that it starts again from its first-run settings."));
    parser.addHelpOption();
    parser.addVersionOption();
}

} // namespace

int main(int argc, char* argv[]) {
    // --help, --help-all and --version print and end the program before the
    // QApplication is made, so that they need no display and show no window.
    // Anything else on the command line is left to Qt, as before.
    torvan::AnswerOptionsWithoutDisplay(argc, argv, DescribeCommandLine);
    torvan::RequireGraphicalDesktop(argc, argv, "Purvex");
    QApplication app(argc, argv);
    purvex::SetUpApplication(app);
    // SIGTERM, SIGHUP and SIGINT end the program through its event loop: an
    // open question is answered Cancel, and nothing is deleted half way.
    torvan::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &torvan::TerminationSignals::received, &app,
                     [] { QCoreApplication::exit(0); });

    purvex::MainWindow window;
    window.show();
    return QApplication::exec();
}
