#pragma once
// The drawing surface on a printer: QPainter on a QPrinter in the printer's
// default coordinate system, origin at the top-left corner of the printable
// area, twips mapped through the printer's resolution and pen widths counted
// in printer dots.

#include "render/painter_surface.h"

class QPrinter;

namespace torvan {

class PrinterSurface : public PainterSurface {
public:
    explicit PrinterSurface(QPrinter& printer);
    ~PrinterSurface() override; // ends an open document

    // Opens the print document and its page. False when the printer cannot
    // start a job. The page's margins become the printer's own printable
    // margins (the paper's corner on a PDF file), not Qt's default margin.
    [[nodiscard]] bool begin();
    bool isActive() const { return painterActive(); }
    // Ends the page and the document; false when the printer reports an error.
    [[nodiscard]] bool end();
    // Drops the document built so far, so that no partial page comes out,
    // where the printer can; then ends the painter.
    void abort();
    // Whether the printer reports an error now.
    bool failed() const;

    void clear() override; // moves the text position to the origin only

private:
    QPrinter& printer_;
};

} // namespace torvan
