// bench_preview: the fullest preview (16 labels, all 160 items on in 12-point
// text of 20 Japanese characters, outlines, grid at 1 mm) at each zoom on the
// screen surface, against the same primitives drawn by a bare QPainter loop
// on a QImage of the same size: the toolkit's own limit. The two run in turn
// (A B A B ...); each prints its median and the middle half of its rounds,
// and the ratio is taken round by round. Goal: a median ratio of at most 1.3
// at every zoom. Then one full print into a PDF file.

#include "render/fonts.h"
#include "render/preview.h"
#include "render/printer/sheet_printer.h"
#include "render/recording_surface.h"
#include "render/screen_surface.h"

#include "bench_compare.h"
#include "render_fixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <vector>

using namespace torvan;

namespace {

constexpr int kKokuyo7674 = 14; // 16 labels
constexpr int kRuns = 21;
constexpr double kTwipsPerPixel = 15;

LabelSheet FullestSheet() {
    LabelSheet sheet = test::SheetOnStock(kKokuyo7674);
    const QString text = QStringLiteral("ビデオテープ録画番組名称見出項目一覧表示");
    for (int k = 0; k < kLabelCapacity; ++k) {
        for (int i = 0; i < kItemCount; ++i) {
            sheet.Texts[k].set(i, text);
            sheet.Attributes[k].PrintFlag[i] = 1;
            sheet.Attributes[k].FontSize[i] = 12;
        }
    }
    return sheet;
}

// The recorded primitives, ready for a bare painter: pixel coordinates,
// fonts made once.
struct BareOp {
    OpKind kind;
    QPointF a;
    QPointF b;
    QRectF box;
    int start16 = 0;
    int span16 = 0;
    QPen pen;
    QFont font;
    QString text;
};

std::vector<BareOp> BareOps(const RecordingSurface& recorded, const QImage& device) {
    std::vector<BareOp> ops;
    const double s = 1 / kTwipsPerPixel;
    for (const RecordedOp& o : recorded.ops) {
        BareOp b;
        b.kind = o.kind;
        const QColor colour =
            o.kind == OpKind::ColouredLine ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::black);
        b.pen = QPen(colour, o.penWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        switch (o.kind) {
        case OpKind::Line:
        case OpKind::ColouredLine:
            b.a = {o.v[0] * s, o.v[1] * s};
            b.b = {o.v[2] * s, o.v[3] * s};
            break;
        case OpKind::Rectangle:
        case OpKind::FilledRectangle:
            b.box = QRectF(QPointF(o.v[0] * s, o.v[1] * s), QPointF(o.v[2] * s, o.v[3] * s));
            break;
        case OpKind::Arc: {
            const double r = o.v[2] * s;
            b.box = QRectF(o.v[0] * s - r, o.v[1] * s - r, 2 * r, 2 * r);
            b.start16 = int(std::lround(o.v[3] * 180 / std::numbers::pi * 16));
            b.span16 = int(std::lround((o.v[4] - o.v[3]) * 180 / std::numbers::pi * 16));
            break;
        }
        case OpKind::Text: {
            b.font = QFont(o.fontName);
            b.font.setPointSizeF(std::max(1.0, o.fontSize));
            b.font.setItalic(o.italic);
            b.font.setBold(o.bold);
            const QFontMetricsF metrics(b.font, &device);
            b.a = {o.v[0] * s, o.v[1] * s + metrics.ascent()};
            b.text = o.text;
            break;
        }
        case OpKind::Clear:
            break;
        }
        ops.push_back(b);
    }
    return ops;
}

void BareLoop(QImage& image, const std::vector<BareOp>& ops) {
    image.fill(Qt::white);
    QPainter p(&image);
    for (const BareOp& o : ops) {
        switch (o.kind) {
        case OpKind::Line:
        case OpKind::ColouredLine:
            p.setPen(o.pen);
            p.drawLine(o.a, o.b);
            break;
        case OpKind::Rectangle:
            p.setPen(o.pen);
            p.drawRect(o.box);
            break;
        case OpKind::FilledRectangle:
            p.setPen(o.pen);
            p.fillRect(o.box, o.pen.color());
            break;
        case OpKind::Arc:
            p.setPen(o.pen);
            p.drawArc(o.box, o.start16, o.span16);
            break;
        case OpKind::Text:
            p.setPen(o.pen);
            p.setFont(o.font);
            p.drawText(o.a, o.text);
            break;
        case OpKind::Clear:
            break;
        }
    }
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
    bool allMet = true;
    for (int zoomType = 0; zoomType < 4; ++zoomType) {
        PreviewOptions options;
        options.zoomType = ZoomType(zoomType);
        options.zoomFactor = ZoomFactorOf(ZoomType(zoomType));
        options.grid.shown = 1;
        options.grid.spacingMm = 1;

        ScreenSurface surface;
        surface.resize(kA4Width * options.zoomFactor, kA4Height * options.zoomFactor,
                       kTwipsPerPixel, 1);
        const QSize size = surface.image().size();
        RecordingSurface recorded;
        RedrawSheet(recorded, sheet, options);
        QImage bareImage(size, QImage::Format_RGB32);
        bareImage.setDotsPerMeterX(surface.image().dotsPerMeterX());
        bareImage.setDotsPerMeterY(surface.image().dotsPerMeterY());
        const std::vector<BareOp> bare = BareOps(recorded, bareImage);

        // The warm-up call of each side fills the glyph caches of both.
        const bench::Comparison c = bench::CompareInterleaved(
            kRuns, 1,
            [&] {
                RedrawSheet(surface, sheet, options);
                (void)surface.image(); // the widget reads it after each redraw
            },
            [&] { BareLoop(bareImage, bare); });
        const bool met = c.ratio.median <= 1.3;
        allMet = allMet && met;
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

    // One full print into a PDF file, through the print command's path.
    QTemporaryDir dir;
    auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
    pdf->setOutputFormat(QPrinter::PdfFormat);
    pdf->setOutputFileName(dir.filePath(QStringLiteral("sheet.pdf")));
    SheetPrinter printer;
    printer.usePrinter(std::move(pdf));
    QElapsedTimer timer;
    timer.start();
    const PrintResult result = printer.PrintSheet(sheet, ZoomType(2));
    const double printMs = timer.nsecsElapsed() / 1e6;
    std::printf(
        "full print into a PDF file (QPrinter::PdfFormat, 1200 dpi): %.1f ms, %lld bytes%s\n",
        printMs, static_cast<long long>(QFileInfo(dir.filePath("sheet.pdf")).size()),
        PrinterFailed(result) ? " (the printer reported a problem)" : "");
    std::printf("goal %s at every zoom\n", allMet ? "met" : "NOT met");
    return 0;
}
