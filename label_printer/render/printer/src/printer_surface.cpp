#include "render/printer/printer_surface.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace torvan {

namespace {

// The dots of a printer whose resolution is not known.
constexpr int kUsualDotsPerInch = 300;
// The preview's pixels at 100 %, whose lengths the pen styles' dashes keep.
constexpr double kPreviewPixelsPerInch = 96;

} // namespace

PrinterSurface::PrinterSurface(QPrinter& printer, int dotsPerInch)
    : printer_(printer), dotsPerInch_(dotsPerInch > 0 ? dotsPerInch : kUsualDotsPerInch) {
    // A printer starts drawing in black.
    setForeColour(0);
}

PrinterSurface::~PrinterSurface() {
    if (painter().isActive())
        painter().end();
}

bool PrinterSurface::begin() {
    if (painter().isActive())
        return true;
    // The origin is the corner of what the printer can print. Qt puts a
    // margin of its own (10 pt) around the page of a PDF file and of a CUPS
    // queue alike; the printer's own printable margins replace it.
    printer_.setFullPage(false);
    const QPageLayout layout = printer_.pageLayout();
    printer_.setPageMargins(layout.minimumMargins(), layout.units());
    if (!painter().begin(&printer_))
        return false;
    if (printer_.printerState() == QPrinter::Error) {
        abort();
        return false;
    }
    const int resolution = printer_.resolution() > 0 ? printer_.resolution() : 72;
    // A pen pixel is one dot of the printer; a dash as long as in the
    // preview at 100 % is dotsPerInch / 96 pen widths per preview pixel.
    setScale(resolution / 1440.0, double(resolution) / dotsPerInch_);
    setDashScale(dotsPerInch_ / kPreviewPixelsPerInch);
    preparePainter();
    return true;
}

bool PrinterSurface::failed() const {
    return printer_.printerState() == QPrinter::Error;
}

bool PrinterSurface::end() {
    if (!painter().isActive())
        return false;
    const bool ended = painter().end();
    return ended && printer_.printerState() != QPrinter::Error;
}

void PrinterSurface::abort() {
    if (painter().isActive()) {
        printer_.abort();
        painter().end();
    }
}

void PrinterSurface::clear() {
    setTextPosition(0, 0);
}

} // namespace torvan
