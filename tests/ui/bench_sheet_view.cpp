// bench_sheet_view: the real main window on a real screen (run it under an
// X server, scripts/bench.sh uses Xvfb) with the fullest sheet (16 labels,
// all 160 items on in 12-point text of 20 Japanese characters, grid at 1 mm)
// at 200 %:
//
// - a scroll step: the vertical scroll bar's small change, from the
//   scroll bar's new value until the window has been painted again;
// - a zoom switch: from 100 % to 200 % (the menu's command), until the
//   window has been painted again;
//
// each against a bare QPainter loop that draws the same primitives of the
// sheet into exactly the part of the sheet that the window painted, in a
// plain widget of the same size and place in a window of the same size, and
// is painted and flushed the same way. The two sides run in turn, step by
// step. Goal: at most 1.2 each.

#include "model/stock_catalogue.h"
#include "render/preview.h"
#include "render/recording_surface.h"
#include "settings/label_settings.h"
#include "settings_store/settings_store.h"
#include "ui/main/application.h"
#include "ui/main/main_window.h"
#include "window_placement/twips.h"

#include "bare_painter_ops.h"
#include "bench_compare.h"
#include "fullest_sheet.h"
#include "scripted_prompt.h"
#include "temp_config.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <vector>

using namespace torvan;

namespace {

constexpr int kKokuyo7674 = 14; // 16 labels
constexpr int kScrollSteps = 60;
constexpr int kZoomRounds = 21;

void FillSheet(LabelSheet& sheet) {
    sheet.LabelStyle = StockCatalogue()[kKokuyo7674].name();
    ApplyLabelCount(sheet);
    bench::FillEveryItem(sheet);
}

// Collects what a widget was asked to paint.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget* widget) { widget->installEventFilter(this); }
    QRegion take() { return std::exchange(region_, QRegion()); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            region_ += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QRegion region_;
};

// The baseline's sheet: the bare primitives on the window colour.
class BareSheet : public QWidget {
public:
    explicit BareSheet(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
    std::vector<bench::BareOp> ops;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& part : event->region())
            painter.fillRect(part, Qt::white);
        bench::BareOpsOn(painter, ops);
    }
};

// The window is painted and flushed as the event loop does it.
void PaintNow() {
    QCoreApplication::sendPostedEvents();
}

double Ms(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The sheet's primitives as the window draws them now.
std::vector<bench::BareOp> SheetOps(MainWindow& window, const QWidget& device) {
    PreviewOptions options;
    options.zoomType = window.checkedZoomType();
    options.zoomFactor = ZoomFactorOf(options.zoomType);
    options.grid = window.settings().view().grid;
    RecordingSurface recorded;
    RedrawSheet(recorded, window.sheet(), options);
    return bench::BareOps(recorded, device, 1 / TwipsPerPixel(), 1);
}

bool Report(const char* title, const char* goalName, const std::vector<double>& ours,
            const std::vector<double>& bare, double exposedPixels) {
    bench::Comparison c;
    std::vector<double> ratios;
    for (size_t i = 0; i < ours.size(); ++i)
        ratios.push_back(ours[i] / bare[i]);
    c.ours = bench::Summarise(ours);
    c.base = bench::Summarise(bare);
    c.ratio = bench::Summarise(ratios);
    bench::PrintComparison(title, "the real window", "bare QPainter, the same exposed area", c);
    std::printf("  exposed per step: %.0f pixels of the sheet (median)\n", exposedPixels);
    return bench::ReportGoal(goalName, c.ratio.median, " x", bench::Bound::AtMost, 1.2);
}

double PixelsOf(const QRegion& region) {
    double pixels = 0;
    for (const QRect& part : region)
        pixels += double(part.width()) * part.height();
    return pixels;
}

} // namespace

int main(int argc, char* argv[]) {
    test::TempConfig config;
    QApplication app(argc, argv);
    PrepareApplication(app);
    app.setQuitOnLastWindowClosed(false);

    SettingsStore store;
    test::ScriptedPrompt prompt;
    MainWindowServices services;
    services.store = &store;
    services.prompt = &prompt;
    services.endProgram = [] {};
    MainWindow window(services);
    window.Start();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "bench_sheet_view: the window is not shown\n");
        return 2;
    }
    window.settings().view().grid.shown = 1;
    window.settings().view().grid.spacingMm = 1;
    FillSheet(window.sheet());
    window.SelectZoom(ZoomType::Percent100);
    window.RefreshSheetView();
    PaintNow();

    QWidget* paper = window.findChild<QWidget*>(QStringLiteral("picPaper"));
    auto* vertical = window.findChild<QScrollBar*>(QStringLiteral("vscView"));
    QAction* zoom100 = window.findChild<QAction*>(QStringLiteral("mnuOtherZoomItem_2"));
    QAction* zoom200 = window.findChild<QAction*>(QStringLiteral("mnuOtherZoomItem_3"));
    if (!paper || !vertical || !zoom100 || !zoom200) {
        std::fprintf(stderr, "bench_sheet_view: the window has no picPaper, vscView or zoom\n");
        return 2;
    }
    PaintedRegion painted(paper);

    // The baseline's window: the same size, the sheet at the same place.
    QWidget bareWindow;
    bareWindow.setWindowTitle(QStringLiteral("bench_sheet_view bare"));
    bareWindow.resize(window.size());
    BareSheet bare(&bareWindow);
    bareWindow.show();
    if (!QTest::qWaitForWindowExposed(&bareWindow))
        return 2;
    auto placeBare = [&] {
        bare.setGeometry(QRect(paper->mapTo(&window, QPoint(0, 0)), paper->size()));
        bare.ops = SheetOps(window, *paper);
        bare.repaint();
    };

    std::printf("bench_sheet_view: the fullest sheet in the real window (%dx%d), median "
                "[25th-75th percentile]\n",
                window.width(), window.height());
    // Zoom switches from 100 % to 200 %, each against the bare drawing of
    // what the window painted.
    std::vector<double> ours, bareTimes;
    std::vector<double> exposed;
    zoom200->trigger(); // warm-up: glyphs at 200 %
    PaintNow();
    placeBare();
    for (int round = 0; round < kZoomRounds; ++round) {
        zoom100->trigger();
        PaintNow();
        painted.take();
        ours.push_back(Ms([&] {
            zoom200->trigger();
            PaintNow();
        }));
        const QRegion region = painted.take();
        exposed.push_back(PixelsOf(region));
        bareTimes.push_back(Ms([&] { bare.repaint(region); }));
    }
    bool met = Report("zoom switch from 100 % to 200 %", "zoom switch to 200 % / bare QPainter",
                      ours, bareTimes, bench::Summarise(exposed).median);

    // Scroll steps down the sheet at 200 %.
    ours.clear();
    bareTimes.clear();
    exposed.clear();
    vertical->setValue(0);
    PaintNow();
    placeBare();
    for (int step = 0; step < kScrollSteps; ++step) {
        painted.take();
        const int next = vertical->value() + vertical->singleStep();
        ours.push_back(Ms([&] {
            vertical->setValue(next);
            PaintNow();
        }));
        const QRegion region = painted.take();
        exposed.push_back(PixelsOf(region));
        bare.move(paper->mapTo(&window, QPoint(0, 0)));
        PaintNow();
        bareTimes.push_back(Ms([&] { bare.repaint(region); }));
    }
    met = Report("scroll step at 200 % (small change)", "scroll step at 200 % / bare QPainter",
                 ours, bareTimes, bench::Summarise(exposed).median) &&
          met;
    return met ? 0 : 1;
}
