// Purvex: deletes the saved settings of one of the maker's programs so that
// it starts again from its first-run settings.

#include "remover/application.h"
#include "remover/main_window.h"
#include "termination_signals/termination_signals.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    purvex::SetUpApplication(app);
    // SIGTERM and SIGHUP end the program through its event loop: an open
    // question is answered Cancel, and nothing is deleted half way.
    torvan::TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &torvan::TerminationSignals::received, &app,
                     [] { QCoreApplication::exit(0); });

    purvex::MainWindow window;
    window.show();
    return QApplication::exec();
}
