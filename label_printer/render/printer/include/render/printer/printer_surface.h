#pragma once
// The drawing surface on a printer: QPainter on a QPrinter in the printer's
// default coordinate system, origin at the top-left corner of the printable
// area, twips mapped through the printer's resolution. Pen widths are
// counted in the dots the printer prints (its own resolution, which Qt's
// drawing resolution need not be), and the dashes and dots of the pen styles
// have the length they have in the preview at 100 %.

#include "render/painter_surface.h"

class QPrinter;

namespace torvan {

class PrinterSurface : public PainterSurface {
public:
    // dotsPerInch: the resolution the printer prints at; 0 when it is not
    // known (a PDF file), when the dots are those of a 300 dpi printer.
    explicit PrinterSurface(QPrinter& printer, int dotsPerInch = 0);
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
    int dotsPerInch_;
};

} // namespace torvan
