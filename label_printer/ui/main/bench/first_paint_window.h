#pragma once
// The main window of the start-up benchmark's plain programs: it prints how
// long the program took from main() to its first paint, then ends the
// program, unless it is to stay open until it is closed (--stay).

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

class FirstPaintWindow : public QMainWindow {
public:
    FirstPaintWindow(const char* program, bool stay, const QElapsedTimer& clock)
        : program_(program), stay_(stay), clock_(clock) {
        setWindowTitle(QString::fromLatin1(program));
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QMainWindow::paintEvent(event);
        if (painted_)
            return;
        painted_ = true;
        std::printf("%s: first paint after %.1f ms\n", program_,
                    double(clock_.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        if (!stay_)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    const char* program_;
    bool stay_;
    const QElapsedTimer& clock_;
    bool painted_ = false;
};
