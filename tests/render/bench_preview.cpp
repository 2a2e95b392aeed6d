// bench_preview: the fullest preview (16 labels, all 160 items on in 12-point
// text of 20 Japanese characters, outlines, grid at 1 mm) at each zoom on the
// screen surface and shown whole (drawn into an image of the sheet's size as
// the sheet widget draws into the window), against the same primitives drawn by a bare QPainter
// loop on a QImage of the same size: the toolkit's own limit. The two run in turn (A B A B ...);
// each prints its median and the middle half of its rounds, and the ratio is taken round by round.
// Goal: a median ratio of at most 1.3 at every zoom. Then the PDF command (PDF ファイルに出力) on
// the same sheet through its own path (PrintCommands::ExportPdf: the page drawn, the PDF made, the
// file saved safely), against a bare QPdfWriter loop drawing the same page's primitives into a file
// beside it. Goal: at most 1.15. The files go to /dev/shm where there is one, so that the disk's
// flush counts on neither side.

#include "render/commands/print_commands.h"
#include "render/fonts.h"
#include "render/pdf_page.h"
#include "render/preview.h"
#include "render/print_options.h"
#include "render/recording_surface.h"
#include "render/screen_surface.h"

#include "bare_painter_ops.h"
#include "bench_compare.h"
#include "fullest_sheet.h"
#include "product_names.h"
#include "render_fixtures.h"
#include "scripted_prompt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <vector>

using namespace torvan;
using bench::BareOp;
using bench::BareOps;
using bench::BareOpsOn;

namespace {

using torvan::test::kKokuyo7674; // 16 labels
constexpr int kRuns = 21;
constexpr double kTwipsPerPixel = 15;

LabelSheet FullestSheet() {
    LabelSheet sheet = test::SheetOnStock(kKokuyo7674);
    bench::FillEveryItem(sheet);
    return sheet;
}

void BareLoop(QImage& image, const std::vector<BareOp>& ops) {
    image.fill(Qt::white);
    QPainter p(&image);
    BareOpsOn(p, ops);
}

// The PDF command's dialogs and printer, which answer at once.
class FixedPdfFile : public PdfFileDialog {
public:
    explicit FixedPdfFile(QString path) : path_(std::move(path)) {}
    std::optional<QString> choosePdfFile(const QString&) override { return path_; }

private:
    QString path_;
};
class NoPrinter : public PagePrinter, public PrinterSetupDialog {
public:
    PrintResult SendPage(const RecordingSurface&) override { return PrintResult::Printed; }
    QPrinter* printerToSetUp() override { return nullptr; }
    void keepSetUpPrinter() override {}
    bool choosePrinter(QPrinter&) override { return false; }
};

constexpr int kPdfResolution = 1200;
constexpr double kPdfPenUnit = 1200.0 / 300; // a pen pixel is a 300 dpi printer's dot

// The PDF command against a bare QPdfWriter loop; true when its goal is met.
bool BenchPdfExport(const LabelSheet& sheet) {
    const QString parent = QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                               ? QStringLiteral("/dev/shm/bench_preview-XXXXXX")
                               : QString();
    QTemporaryDir dir(parent);
    const QString ourPath = dir.filePath(QStringLiteral("command.pdf"));
    const QString barePath = dir.filePath(QStringLiteral("bare.pdf"));
    const LabelStock& stock = *FindStock(sheet.LabelStyle);
    const ZoomType zoom = ZoomType::Percent100;
    RecordingSurface page;
    DrawSheetPage(page, sheet, stock, PrintPageOptions(zoom));
    const QPageLayout layout(StockPaper(stock), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    std::vector<BareOp> bare;
    {
        QPdfWriter measuring(barePath);
        measuring.setResolution(kPdfResolution);
        bare = BareOps(page, measuring, kPdfResolution / 1440.0, kPdfPenUnit);
    }

    NoPrinter printer;
    test::ScriptedPrompt prompt;
    PrintCommands commands(printer, prompt, printer);
    FixedPdfFile file(ourPath);
    const bench::Comparison c = bench::CompareInterleaved(
        kRuns, 1, [&] { commands.ExportPdf(sheet, zoom, file); },
        [&] {
            QPdfWriter writer(barePath);
            writer.setResolution(kPdfResolution);
            writer.setPageLayout(layout);
            QPainter p(&writer);
            BareOpsOn(p, bare);
        });
    if (!prompt.asked.isEmpty() || QFileInfo(ourPath).size() == 0) {
        std::printf("the PDF command failed\n");
        return false;
    }
    bench::PrintComparison("the PDF command (fullest sheet, 1200 dpi) against a bare QPdfWriter "
                           "loop of the same primitives",
                           "PrintCommands::ExportPdf", "bare QPdfWriter loop", c);
    std::printf("  file sizes: %lld bytes (command), %lld bytes (bare)\n",
                static_cast<long long>(QFileInfo(ourPath).size()),
                static_cast<long long>(QFileInfo(barePath).size()));
    return bench::ReportGoal("PDF command / bare QPdfWriter loop", c.ratio.median, " x",
                             bench::Bound::AtMost, 1.15);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    const LabelSheet sheet = FullestSheet();

    std::printf("bench_preview: fullest preview (16 labels, 160 items of 20 characters, "
                "grid 1 mm), %d rounds of each side in turn;\n"
                "median [25th-75th percentile]\n",
                kRuns);
    std::printf("%-6s %10s %24s %24s %20s %s\n", "zoom", "pixels", "redraw ms", "bare ms", "ratio",
                "goal <= 1.3");
    double worst = 0;
    for (int zoomType = 0; zoomType < 4; ++zoomType) {
        PreviewOptions options;
        options.zoomType = ZoomType(zoomType);
        options.zoomFactor = ZoomFactorOf(ZoomType(zoomType));
        options.grid.shown = 1;
        options.grid.spacingMm = 1;

        ScreenSurface surface;
        surface.resize(kA4Width * options.zoomFactor, kA4Height * options.zoomFactor,
                       kTwipsPerPixel, 1);
        // The sheet shown whole: what the widget paints when all of it is
        // exposed, on the window's own backing store.
        QImage shown = surface.image();
        const QSize size = shown.size();
        RecordingSurface recorded;
        RedrawSheet(recorded, sheet, options);
        QImage bareImage(size, QImage::Format_RGB32);
        bareImage.setDotsPerMeterX(shown.dotsPerMeterX());
        bareImage.setDotsPerMeterY(shown.dotsPerMeterY());
        const std::vector<BareOp> bare = BareOps(recorded, bareImage, 1 / kTwipsPerPixel, 1);

        // The warm-up call of each side fills the glyph caches of both.
        const bench::Comparison c = bench::CompareInterleaved(
            kRuns, 1,
            [&] {
                RedrawSheet(surface, sheet, options);
                QPainter painter(&shown);
                surface.paint(painter, QRect(QPoint(0, 0), size));
            },
            [&] { BareLoop(bareImage, bare); });
        const bool met = c.ratio.median <= 1.3;
        worst = std::max(worst, c.ratio.median);
        auto cell = [](const bench::Spread& s) {
            return QStringLiteral("%1 [%2-%3]")
                .arg(s.median, 0, 'f', 2)
                .arg(s.low, 0, 'f', 2)
                .arg(s.high, 0, 'f', 2);
        };
        std::printf("%-6s %4dx%-5d %24s %24s %20s %s\n",
                    qPrintable(QStringLiteral("%1%").arg(options.zoomFactor * 100)), size.width(),
                    size.height(), qPrintable(cell(c.ours)), qPrintable(cell(c.base)),
                    qPrintable(cell(c.ratio)), met ? "met" : "NOT MET");
    }

    bool met = bench::ReportGoal("preview redraw / bare QPainter, worst zoom", worst, " x",
                                 bench::Bound::AtMost, 1.3);
    met = BenchPdfExport(sheet) && met;
    return met ? 0 : 1;
}
