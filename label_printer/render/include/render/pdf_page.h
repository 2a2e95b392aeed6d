#pragma once
// The printed page as a PDF document: the same recorded page that goes to
// the printer, on the stock's paper, drawn as on a 300 dpi printer whose
// printable area is the whole sheet. Texts stay text, in embedded fonts
// (Qt's PDF writer); no printer and no CUPS are needed.

#include "model/label_sheet.h"
#include "model/stock_catalogue.h"
#include "render/page_drawing.h"

#include <QByteArray>
#include <QPageSize>
#include <QString>

namespace torvan {

class RecordingSurface;

// The stock's sheet as a paper size: the standard size it is (A4, JIS B5),
// else a size of its own.
QPageSize StockPaper(const LabelStock& stock);

// One page of the sheet drawing with the given options (the print's
// options, chosen labels, the calibration page) as a whole PDF document;
// title names the document.
QByteArray SheetPagePdf(const LabelSheet& sheet, const LabelStock& stock,
                        const SheetPageOptions& options, const QString& title);

// A composed page as a PDF document on paper.
QByteArray PagePdf(const RecordingSurface& page, const QPageSize& paper, const QString& title);

} // namespace torvan
