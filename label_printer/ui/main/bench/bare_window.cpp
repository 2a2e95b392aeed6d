// A bare Qt Widgets program with one empty QMainWindow (what the program's
// main window is), the yardstick of the start-up benchmark in time and memory. Without arguments it
// prints how long it took from main() to the first paint and ends; with --stay it stays open until
// its window is closed, as the start-up script needs.

#include "first_paint_window.h"

int main(int argc, char* argv[]) {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    const bool stay = app.arguments().contains(QStringLiteral("--stay"));
    FirstPaintWindow window("bench_bare_window", stay, clock);
    window.resize(466, 400);
    window.show();
    return QApplication::exec();
}
