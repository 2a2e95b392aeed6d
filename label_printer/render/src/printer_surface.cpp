/*
 * Draws on a QPrinter by passing drawing calls on to a painter backend that works through one
 * QPainter. begin() sets the margins, starts the painter and only then attaches it to the backend;
 * end() and abort() detach the backend before the painter stops. Colours, pens, fonts and the text
 * position are handed to the backend, and the getters read them back from there.
 */
#include "render/printer_surface.h"

#include "painter_backend.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace torvan {

// Members are destroyed in reverse order, so the backend goes before the painter it may still
// point to. The printer is only borrowed and must outlive the surface.
struct PrinterSurface::State {
    explicit State(QPrinter& p) : printer(p) {}
    QPrinter& printer;
    QPainter painter;
    detail::PainterBackend backend;
};

PrinterSurface::PrinterSurface(QPrinter& printer) : d(std::make_unique<State>(printer)) {
    // A printer starts drawing in black.
    d->backend.setForeColour(0);
}

PrinterSurface::~PrinterSurface() {
    if (d->painter.isActive())
        d->painter.end();
}

bool PrinterSurface::begin() {
    if (d->painter.isActive())
        return true;
    // The origin is the corner of what the printer can print. Qt puts a
    // margin of its own (10 pt) around the page of a PDF file and of a CUPS
    // queue alike; the printer's own printable margins replace it.
    d->printer.setFullPage(false);
    const QPageLayout layout = d->printer.pageLayout();
    d->printer.setPageMargins(layout.minimumMargins(), layout.units());
    if (!d->painter.begin(&d->printer))
        return false;
    // The printer can be in error although the painter started; abort() then stops the painter, so
    // isActive() is false again.
    if (d->printer.printerState() == QPrinter::Error) {
        abort();
        return false;
    }
    // An inch has 1440 twips, so 600 dpi gives 600 / 1440, about 0.417 dots per twip.
    const int resolution = d->printer.resolution() > 0 ? d->printer.resolution() : 72;
    d->backend.setScale(resolution / 1440.0, 1.0);
    d->backend.attach(&d->painter);
    return true;
}

bool PrinterSurface::isActive() const {
    return d->painter.isActive();
}

bool PrinterSurface::failed() const {
    return d->printer.printerState() == QPrinter::Error;
}

// Returns false when no job is running, which includes one already aborted, and when the printer
// reports an error after the painter has ended.
bool PrinterSurface::end() {
    if (!d->painter.isActive())
        return false;
    d->backend.attach(nullptr);
    const bool ended = d->painter.end();
    return ended && d->printer.printerState() != QPrinter::Error;
}

// The job is aborted while the painter is still active, because ending the painter first would
// finish it normally.
void PrinterSurface::abort() {
    d->backend.attach(nullptr);
    if (d->painter.isActive()) {
        d->printer.abort();
        d->painter.end();
    }
}

void PrinterSurface::clear() {
    d->backend.setTextPosition(0, 0);
}

void PrinterSurface::line(double x1, double y1, double x2, double y2) {
    d->backend.line(x1, y1, x2, y2);
}

void PrinterSurface::rectangle(double left, double top, double right, double bottom) {
    d->backend.rectangle(left, top, right, bottom);
}

void PrinterSurface::filledRectangle(double left, double top, double right, double bottom,
                                     int32_t colour) {
    d->backend.filledRectangle(left, top, right, bottom, colour);
}

void PrinterSurface::arc(double cx, double cy, double radius, double start, double end) {
    d->backend.arc(cx, cy, radius, start, end);
}

void PrinterSurface::setPenWidth(int pixels) {
    d->backend.setPenWidth(pixels);
}
void PrinterSurface::setPenStyle(PenStyle style) {
    d->backend.setPenStyle(style);
}
void PrinterSurface::setForeColour(int32_t colour) {
    d->backend.setForeColour(colour);
}
int32_t PrinterSurface::foreColour() const {
    return d->backend.foreColour();
}

void PrinterSurface::colouredLine(double x1, double y1, double x2, double y2, int32_t colour) {
    d->backend.colouredLine(x1, y1, x2, y2, colour);
}

void PrinterSurface::setFont(const QString& name, double points, bool bold, bool italic) {
    d->backend.setFont(name, points, bold, italic);
}

void PrinterSurface::setTextPosition(double x, double y) {
    d->backend.setTextPosition(x, y);
}
double PrinterSurface::textX() const {
    return d->backend.textX();
}
double PrinterSurface::textY() const {
    return d->backend.textY();
}
void PrinterSurface::drawText(const QString& text) {
    d->backend.drawText(text);
}

} // namespace torvan
