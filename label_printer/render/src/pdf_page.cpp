#include "render/pdf_page.h"

#include "product/version.h"
#include "render/painter_surface.h"
#include "render/recording_surface.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>

namespace torvan {

namespace {

// Qt's own drawing resolution on a high-resolution printer.
constexpr int kPdfResolution = 1200;
// The printer whose dots the pens are counted in, as for a printer whose
// resolution is not known.
constexpr double kPenDotsPerInch = 300;
constexpr double kPreviewPixelsPerInch = 96;

// The PDF writer as a drawing surface, scaled as the printer surface is.
class PdfSurface : public PainterSurface {
public:
    explicit PdfSurface(QPdfWriter& writer) : writer_(writer) { setForeColour(0); }
    ~PdfSurface() override {
        if (painter().isActive())
            painter().end();
    }
    bool begin() {
        if (!painter().begin(&writer_))
            return false;
        setScale(kPdfResolution / 1440.0, kPdfResolution / kPenDotsPerInch);
        setDashScale(kPenDotsPerInch / kPreviewPixelsPerInch);
        preparePainter();
        return true;
    }
    bool end() { return painter().end(); }
    void clear() override { setTextPosition(0, 0); }

private:
    QPdfWriter& writer_;
};

} // namespace

QPageSize StockPaper(const LabelStock& stock) {
    const QSizeF mm(stock.sheetWidth / kTwipsPerMm, stock.sheetHeight / kTwipsPerMm);
    const QPageSize::PageSizeId id =
        QPageSize::id(mm, QPageSize::Millimeter, QPageSize::FuzzyMatch);
    if (id != QPageSize::Custom)
        return QPageSize(id);
    return QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

QByteArray PagePdf(const RecordingSurface& page, const QPageSize& paper, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setCreator(ProgramName());
        writer.setTitle(title);
        // The whole sheet is the printable area: the origin is the paper's
        // corner, as on a printer without margins.
        writer.setPageLayout(QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        PdfSurface surface(writer);
        if (!surface.begin())
            return {};
        page.replay(surface);
        if (!surface.end())
            return {};
    }
    return bytes;
}

QByteArray SheetPagePdf(const LabelSheet& sheet, const LabelStock& stock,
                        const SheetPageOptions& options, const QString& title) {
    RecordingSurface page;
    DrawSheetPage(page, sheet, stock, options);
    return PagePdf(page, StockPaper(stock), title);
}

} // namespace torvan
