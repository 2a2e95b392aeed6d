// A bare Qt Widgets program with one empty QMainWindow, shown beside the
// start-up benchmark's floor for comparison (scripts/bench-startup.sh). It
// stays open until it is closed or ended.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("startup_bare_window"));
    window.resize(466, 400);
    window.show();
    return QApplication::exec();
}
