// Purvex: deletes the saved settings of one of the maker's programs so that
// it starts again from its first-run settings.

#include "remover/application.h"
#include "remover/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    purvex::SetUpApplication(app);

    purvex::MainWindow window;
    window.show();
    return QApplication::exec();
}
