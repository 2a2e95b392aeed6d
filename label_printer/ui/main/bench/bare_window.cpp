// A bare Qt Widgets program with one empty QMainWindow (what the program's
// main window is), the yardstick of the start-up benchmark in time and memory. Without arguments it
// prints how long it took from main() to the first paint and ends; with --stay it stays open until
// its window is closed, as the start-up script needs.

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

namespace {

class BareWindow : public QMainWindow {
public:
    BareWindow(bool stay, const QElapsedTimer& clock) : stay_(stay), clock_(clock) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (painted_)
            return;
        painted_ = true;
        std::printf("bench_bare_window: first paint after %.1f ms\n",
                    double(clock_.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        if (!stay_)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    bool stay_;
    const QElapsedTimer& clock_;
    bool painted_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    const bool stay = app.arguments().contains(QStringLiteral("--stay"));
    BareWindow window(stay, clock);
    window.setWindowTitle(QStringLiteral("bench_bare_window"));
    window.resize(466, 400);
    window.show();
    return QApplication::exec();
}
