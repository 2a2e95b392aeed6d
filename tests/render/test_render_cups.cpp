// Real printing: the sheet goes through the private CUPS server's PDF queue
// (scripts/cups-test-server.sh, started by the test fixture), and the PDF
// that comes out is checked on its pixels. Positions are compared relative
// to each other, so that the queue's own margins do not matter.

#include "render/pdf_page.h"
#include "render/print_options.h"
#include "render/printer/system_printer.h"

#include "print_fixture.h"
#include "print_support.h"
#include "product_names.h"
#include "render_fixtures.h"
#include "scripted_prompt.h"

#include <QPrinterInfo>
#include <QtTest>

using namespace torvan;
using namespace torvan::test;

namespace {

using torvan::test::kGB1977;
using torvan::test::kGenericFace;
using torvan::test::kGenericSpine;
constexpr int kDpi = 144; // 10 twips per pixel
constexpr double kTwipsPerPixel = 1440.0 / kDpi;

// Every test gives its job a name of its own: the PDF is named after it.
QString JobName(const char* tag) {
    return QStringLiteral("trv%1%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QLatin1String(tag));
}

LabelSheet MarkerSheet(int stock, std::initializer_list<int> labels) {
    LabelSheet sheet = SheetOnStock(stock);
    PrintOnlyFirstItems(sheet, labels);
    sheet.RuledLine = 1;
    sheet.CuttingLine = 1;
    for (int k : labels) {
        sheet.Texts[k].set(0, QStringLiteral("■"));
        sheet.Attributes[k].FontName[0] = QStringLiteral("ＭＳ Ｐゴシック");
        sheet.Attributes[k].FontStyle[0] = kStyleRegular;
    }
    return sheet;
}

// Dark runs along one row or column: the centre of each run.
std::vector<double> DarkRuns(const QImage& image, bool alongRow, int at) {
    std::vector<double> centres;
    const int length = alongRow ? image.width() : image.height();
    int start = -1;
    for (int i = 0; i <= length; ++i) {
        const bool dark = i < length && (alongRow ? image.constScanLine(at)[i]
                                                  : image.constScanLine(i)[at]) < 128;
        if (dark && start < 0)
            start = i;
        if (!dark && start >= 0) {
            centres.push_back((start + i - 1) / 2.0);
            start = -1;
        }
    }
    return centres;
}

// A choice of labels given by the test instead of the dialog.
struct ScriptedChooser : LabelChooser {
    std::optional<LabelChoice> answer;
    int shown = 0;
    LabelChoice offered;
    std::optional<LabelChoice> chooseLabels(const LabelSheet&, const LabelStock&,
                                            const LabelChoice& chosen) override {
        ++shown;
        offered = chosen;
        return answer;
    }
};

LabelChoice Labels(std::initializer_list<int> labels) {
    LabelChoice choice;
    for (int k : labels)
        choice.set(k);
    return choice;
}

} // namespace

class RenderCupsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void textsLandWhereTheLayoutPutsThem();
    void correctionMovesTextsOnCommercialStocksOnly_data();
    void correctionMovesTextsOnCommercialStocksOnly();
    void framesAndCuttingLinesOnOnePage();
    void frameThicknessesInPrinterDots_data();
    void frameThicknessesInPrinterDots();
    void cuttingLineStylesToldApart_data();
    void cuttingLineStylesToldApart();
    void unknownStockSendsNothing();
    void printCommandPrintsAfterOk();
    void chosenLabelsOnly_data();
    void chosenLabelsOnly();
    void chosenLabelsCancelledOrUnknownStock();
    void chosenLabelsThatPrintNothing();
    void pdfEqualsThePrintedPage_data();
    void pdfEqualsThePrintedPage();
    void calibrationPageOnPaper_data();
    void calibrationPageOnPaper();

private:
    // Prints through the print command's path and waits for the PDF.
    QString print(const LabelSheet& sheet, const QString& name, int zoomType = 2);
    QString waitForPdf(const QString& name);
    bool queueIsEmpty() const;

    QString server_;
    QDir pdfDir_;
    QTemporaryDir scratch_;
};

void RenderCupsTest::initTestCase() {
    server_ = qEnvironmentVariable("CUPS_SERVER");
    QVERIFY2(QFileInfo(server_).exists(), "the private CUPS server is not running "
                                          "(scripts/cups-test-server.sh start)");
    pdfDir_ = QDir(qEnvironmentVariable("TORVAN_CUPS_DIR") + QStringLiteral("/pdf"));
    QVERIFY(pdfDir_.exists());
    QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), QStringLiteral("TORVAN_PDF"));
    QVERIFY(scratch_.isValid());
}

bool RenderCupsTest::queueIsEmpty() const {
    return RunTool(QStringLiteral("lpstat"), {QStringLiteral("-h"), server_, QStringLiteral("-o")})
        .trimmed()
        .isEmpty();
}

QString RenderCupsTest::waitForPdf(const QString& name) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000) {
        const QStringList found = pdfDir_.entryList({name + QStringLiteral("*.pdf")}, QDir::Files);
        if (!found.isEmpty() && queueIsEmpty()) {
            const QString path = pdfDir_.filePath(found.first());
            if (PdfPageCount(path) > 0)
                return path;
        }
        QThread::msleep(100);
    }
    return {};
}

QString RenderCupsTest::print(const LabelSheet& sheet, const QString& name, int zoomType) {
    PrintFixture f;
    f.printer.setDocumentName(name);
    f.commands.PrintSheet(sheet, ZoomType(zoomType));
    if (!f.prompt.asked.isEmpty())
        return {};
    return waitForPdf(name);
}

void RenderCupsTest::textsLandWhereTheLayoutPutsThem() {
    // Markers on labels 0, 1 and 2 of a two-column stock, and a second item
    // on label 0 at offsets 10 mm right and 8 mm down of the first.
    LabelSheet sheet = MarkerSheet(kGB1977, {0, 1, 2});
    sheet.Attributes[0].PrintFlag[1] = 1;
    sheet.Texts[0].set(1, QStringLiteral("■"));
    sheet.Attributes[0].FontStyle[1] = kStyleRegular;
    sheet.Attributes[0].LeftLineStartPoi[1] = sheet.Attributes[0].LeftLineStartPoi[0] + 10;
    sheet.Attributes[0].UpperLineStartPoi[1] = sheet.Attributes[0].UpperLineStartPoi[0] + 8;

    const QString pdf = print(sheet, JobName("layout"));
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(PdfPageCount(pdf), 1);
    const auto blobs = InkBlobs(RasterisePdf(pdf, kDpi, scratch_));
    QCOMPARE(blobs.size(), size_t(4));
    const QRect label0 = blobs[0];
    const QRect label1 = blobs[1];
    const QRect item1 = blobs[2];
    const QRect label2 = blobs[3];
    const auto near = [](double actual, double expected) {
        return std::abs(actual - expected) <= 1.5;
    };
    // Label 1 in the right-hand column of the first row, label 2 at the
    // start of the second row.
    QVERIFY(near(label1.left() - label0.left(), 4751.46 / kTwipsPerPixel));
    QVERIFY(near(label1.top() - label0.top(), 0));
    QVERIFY(near(label2.left() - label0.left(), 0));
    QVERIFY(near(label2.top() - label0.top(), 2642.22 / kTwipsPerPixel));
    QVERIFY(near(item1.left() - label0.left(), 567 / kTwipsPerPixel));
    QVERIFY(near(item1.top() - label0.top(), 453.6 / kTwipsPerPixel));
    // A 12-point square: about 12 points wide.
    QVERIFY(label0.width() > 15 && label0.width() < 26);
}

void RenderCupsTest::correctionMovesTextsOnCommercialStocksOnly_data() {
    QTest::addColumn<int>("stock");
    QTest::addColumn<double>("dx"); // pixels
    QTest::addColumn<double>("dy");
    QTest::newRow("GB1977") << kGB1977 << 170.1 / kTwipsPerPixel << -113.4 / kTwipsPerPixel;
    QTest::newRow("generic face") << kGenericFace << 0.0 << 0.0;
}

void RenderCupsTest::correctionMovesTextsOnCommercialStocksOnly() {
    QFETCH(int, stock);
    QFETCH(double, dx);
    QFETCH(double, dy);
    const LabelSheet plain = MarkerSheet(stock, {0, 3});
    LabelSheet corrected = plain;
    corrected.PosCorrectX = 3;
    corrected.PosCorrectY = -2;
    const QString tag = QStringLiteral("corr%1").arg(stock);
    const QString a = print(plain, JobName(qPrintable(tag + QStringLiteral("a"))));
    const QString b = print(corrected, JobName(qPrintable(tag + QStringLiteral("b"))));
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    const auto before = InkBlobs(RasterisePdf(a, kDpi, scratch_));
    const auto after = InkBlobs(RasterisePdf(b, kDpi, scratch_));
    QCOMPARE(before.size(), size_t(2));
    QCOMPARE(after.size(), size_t(2));
    for (size_t i = 0; i < 2; ++i) {
        QVERIFY2(
            std::abs(after[i].left() - before[i].left() - dx) <= 1.5,
            qPrintable(QStringLiteral("moved %1 across").arg(after[i].left() - before[i].left())));
        QVERIFY2(std::abs(after[i].top() - before[i].top() - dy) <= 1.5,
                 qPrintable(QStringLiteral("moved %1 down").arg(after[i].top() - before[i].top())));
    }
}

void RenderCupsTest::framesAndCuttingLinesOnOnePage() {
    LabelSheet sheet = SheetOnStock(kGenericSpine);
    PrintOnlyFirstItems(sheet, {});
    sheet.RuledLineLen = 0;    // thin frames, inset 50
    sheet.CuttingLineType = 2; // continuous cutting lines
    const QString pdf = print(sheet, JobName("lines"));
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(PdfPageCount(pdf), 1);
    const QImage page = RasterisePdf(pdf, kDpi, scratch_);

    // Across label 0 (y = 650 twips): cutting line, frame, frame, cutting line.
    const auto across = DarkRuns(page, true, qRound(650 / kTwipsPerPixel));
    QCOMPARE(across.size(), size_t(4));
    const double expectedAcross[] = {0, 50, 8284.9, 8334.9};
    for (int i = 0; i < 4; ++i)
        QVERIFY(std::abs(across[i] - across[0] - expectedAcross[i] / kTwipsPerPixel) <= 1.5);

    // Down the middle: per label a cutting line, the frame's top and bottom;
    // 13 cutting lines and 12 frames in all.
    const auto down = DarkRuns(page, false, qRound(4000 / kTwipsPerPixel));
    QCOMPARE(down.size(), size_t(13 + 24));
    const double expectedDown[] = {0, 50, 1084, 1134, 1184, 2218, 2268};
    for (int i = 0; i < 7; ++i)
        QVERIFY(std::abs(down[i] - down[0] - expectedDown[i] / kTwipsPerPixel) <= 1.5);
    QVERIFY(std::abs(down.back() - down[0] - 13608 / kTwipsPerPixel) <= 1.5);
}

// The queue prints at 300 dpi (its PPD's default). A frame's pen is as many
// of those dots wide as the preview draws pixels: thin 1, medium 2 and thick
// 4 at 100 %, thick 2 at 50 %. Rasterised at 300 dpi, one dot is one pixel.
void RenderCupsTest::frameThicknessesInPrinterDots_data() {
    QTest::addColumn<int>("ruledLineLen");
    QTest::addColumn<int>("zoomType");
    QTest::addColumn<int>("dots");
    QTest::newRow("thin, 100 %") << 0 << 2 << 1;
    QTest::newRow("medium, 100 %") << 1 << 2 << 2;
    QTest::newRow("thick, 100 %") << 2 << 2 << 4;
    QTest::newRow("thick, 50 %") << 2 << 0 << 2;
}

void RenderCupsTest::frameThicknessesInPrinterDots() {
    QFETCH(int, ruledLineLen);
    QFETCH(int, zoomType);
    QFETCH(int, dots);
    LabelSheet sheet = SheetOnStock(kGenericSpine);
    PrintOnlyFirstItems(sheet, {});
    sheet.CuttingLine = 1;
    sheet.RuledLineLen = int16_t(ruledLineLen);
    const QString pdf =
        print(sheet, JobName(QTest::currentDataTag()).remove(QRegularExpression("\\W")), zoomType);
    QVERIFY(!pdf.isEmpty());
    const QString prefix = scratch_.filePath(QStringLiteral("crop"));
    // A strip across the left edge of label 0's frame, a third of an inch
    // down the page.
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-q"), QStringLiteral("-gray"), QStringLiteral("-r"),
             QStringLiteral("300"), QStringLiteral("-aa"), QStringLiteral("no"),
             QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-x"),
             QStringLiteral("0"), QStringLiteral("-y"), QStringLiteral("140"), QStringLiteral("-W"),
             QStringLiteral("100"), QStringLiteral("-H"), QStringLiteral("5"),
             QStringLiteral("-singlefile"), pdf, prefix});
    const QImage strip =
        QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
    QCOMPARE(strip.width(), 100);
    int dark = 0;
    for (int x = 0; x < strip.width(); ++x)
        dark += strip.constScanLine(2)[x] < 128 ? 1 : 0;
    QVERIFY2(std::abs(dark - dots) <= 1 && (dots == 1 || dark > 1),
             qPrintable(QStringLiteral("%1 dots").arg(dark)));
}

// The five cutting-line styles are told apart on paper: their dashes, dots
// and gaps are as long as in the preview at 100 % (a dash 4 preview pixels,
// a dot 1, a gap 2; 3.125 dots of the 300 dpi queue each), so that along the
// top cutting line the runs of ink read long, short or unbroken by style.
void RenderCupsTest::cuttingLineStylesToldApart_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("pattern"); // L a dash, S a dot, "-" unbroken
    QTest::newRow("実線") << 2 << "-";
    QTest::newRow("鎖線") << 3 << "LL";
    QTest::newRow("点線") << 4 << "SS";
    QTest::newRow("一点鎖線") << 5 << "LS";
    QTest::newRow("二点鎖線") << 6 << "LSS";
}

void RenderCupsTest::cuttingLineStylesToldApart() {
    QFETCH(int, type);
    QFETCH(QString, pattern);
    LabelSheet sheet = SheetOnStock(kGenericSpine);
    PrintOnlyFirstItems(sheet, {});
    sheet.RuledLine = 1;
    sheet.CuttingLineType = int16_t(type);
    const QString pdf = print(sheet, JobName("cut") + QString::number(type));
    QVERIFY(!pdf.isEmpty());
    const QImage page = RasterisePdf(pdf, 300, scratch_);
    // The first row from the top with ink over most of its width is the top
    // cutting line; its runs of ink between the two side lines.
    int row = -1;
    for (int y = 0; y < page.height() / 4 && row < 0; ++y) {
        int dark = 0;
        for (int x = 0; x < page.width(); ++x)
            dark += page.constScanLine(y)[x] < 128 ? 1 : 0;
        if (dark > page.width() / 4)
            row = y;
    }
    QVERIFY(row >= 0);
    std::vector<int> runs; // ink runs, gaps between them negative
    const uchar* line = page.constScanLine(row);
    int left = 0;
    while (left < page.width() && line[left] >= 128)
        ++left;
    int right = page.width() - 1;
    while (right > left && line[right] >= 128)
        --right;
    for (int x = left + 40; x < right - 40;) {
        const bool dark = line[x] < 128;
        int length = 0;
        while (x < right - 40 && (line[x] < 128) == dark) {
            ++length;
            ++x;
        }
        runs.push_back(dark ? length : -length);
    }
    QString shown;
    // The first and last runs may be cut by the window; the others are whole.
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        const int run = runs[i];
        if (run < 0) {
            QVERIFY2(-run >= 4 && -run <= 9, qPrintable(QStringLiteral("gap %1").arg(-run)));
            continue;
        }
        QVERIFY2((run >= 10 && run <= 15) || (run >= 2 && run <= 5),
                 qPrintable(QStringLiteral("dash %1").arg(run)));
        shown += run >= 10 ? QLatin1Char('L') : QLatin1Char('S');
    }
    if (pattern == QLatin1String("-")) {
        QCOMPARE(runs.size(), size_t(1));
        return;
    }
    QVERIFY2(shown.size() >= 12, qPrintable(shown));
    // The pattern repeats from some phase along the line.
    const QString repeated = pattern.repeated(shown.size() / pattern.size() + 2);
    bool found = false;
    for (int phase = 0; phase < pattern.size() && !found; ++phase)
        found = repeated.mid(phase, shown.size()) == shown;
    QVERIFY2(found, qPrintable(shown));
}

void RenderCupsTest::unknownStockSendsNothing() {
    LabelSheet unknown = MarkerSheet(kGB1977, {0});
    unknown.LabelStyle.replace(QStringLiteral("   ("), QStringLiteral("  ("));
    PrintFixture f;
    f.printer.setDocumentName(JobName("unknown"));
    f.commands.PrintSheet(unknown, ZoomType(2));
    QVERIFY(f.prompt.asked.isEmpty());
    // The queue takes jobs in order: once a later job is out, an earlier one
    // would be too.
    QVERIFY(!print(MarkerSheet(kGB1977, {0}), JobName("afterunknown")).isEmpty());
    QVERIFY(pdfDir_.entryList({JobName("unknown") + QStringLiteral("*")}, QDir::Files).isEmpty());
}

void RenderCupsTest::printCommandPrintsAfterOk() {
    PrintFixture f;
    f.printer.setDocumentName(JobName("command"));
    f.prompt.answers = {PromptAnswer::Ok};
    QVERIFY(f.commands.RunPrintCommand(MarkerSheet(kGB1977, {0, 1}), ZoomType(1)));
    QCOMPARE(f.prompt.asked.size(), 1); // the confirmation only
    const QString pdf = waitForPdf(JobName("command"));
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(InkBlobs(RasterisePdf(pdf, kDpi, scratch_)).size(), size_t(2));
}

// A print of chosen labels is, dot for dot, the page of the same sheet whose
// other labels print nothing: their texts are gone, the chosen ones and the
// generic stocks' frames and cutting lines are where the print puts them.
void RenderCupsTest::chosenLabelsOnly_data() {
    QTest::addColumn<int>("stock");
    QTest::addColumn<bool>("lines");
    QTest::newRow("GB1977") << kGB1977 << false;
    QTest::newRow("generic face, frames and cutting lines") << kGenericFace << true;
}

void RenderCupsTest::chosenLabelsOnly() {
    QFETCH(int, stock);
    QFETCH(bool, lines);
    LabelSheet sheet = MarkerSheet(stock, {0, 1, 2, 3});
    sheet.PosCorrectX = 2; // moves the texts of the commercial stock alike
    if (lines) {
        sheet.RuledLine = 0;
        sheet.CuttingLine = 0;
        sheet.CuttingLineType = 2;
    }
    const QString tag = QStringLiteral("chosen%1").arg(stock);
    PrintFixture f;
    f.printer.setDocumentName(JobName(qPrintable(tag)));
    f.prompt.answers = {PromptAnswer::Ok};
    ScriptedChooser chooser;
    chooser.answer = Labels({1, 3});
    QVERIFY(f.commands.RunChosenLabelsCommand(sheet, ZoomType::Percent100, chooser));
    QCOMPARE(chooser.shown, 1);
    QCOMPARE(f.prompt.asked.size(), 1);
    QCOMPARE(f.prompt.asked[0].text, PrintConfirmationRequest().text);
    const QString chosenPdf = waitForPdf(JobName(qPrintable(tag)));
    QVERIFY(!chosenPdf.isEmpty());
    QCOMPARE(PdfPageCount(chosenPdf), 1);

    LabelSheet onlyThose = sheet;
    onlyThose.Attributes[0].PrintFlag[0] = 0;
    onlyThose.Attributes[2].PrintFlag[0] = 0;
    const QString expectedPdf = print(onlyThose, JobName(qPrintable(tag + QStringLiteral("x"))));
    const QString allPdf = print(sheet, JobName(qPrintable(tag + QStringLiteral("a"))));
    QVERIFY(!expectedPdf.isEmpty() && !allPdf.isEmpty());
    const QImage chosen = RasterisePdf(chosenPdf, kDpi, scratch_);
    const QImage expected = RasterisePdf(expectedPdf, kDpi, scratch_);
    const QImage all = RasterisePdf(allPdf, kDpi, scratch_);
    QVERIFY(!chosen.isNull());
    QVERIFY(chosen == expected);
    QVERIFY(chosen != all);
    if (!lines) {
        const auto allBlobs = InkBlobs(all);
        const auto chosenBlobs = InkBlobs(chosen);
        QCOMPARE(allBlobs.size(), size_t(4));
        QCOMPARE(chosenBlobs.size(), size_t(2));
        QCOMPARE(chosenBlobs[0], allBlobs[1]);
        QCOMPARE(chosenBlobs[1], allBlobs[3]);
    }
    // The choice holds for the next time.
    QCOMPARE(f.commands.chosenLabels(), Labels({1, 3}));
    chooser.answer.reset();
    QVERIFY(!f.commands.RunChosenLabelsCommand(sheet, ZoomType::Percent100, chooser));
    QCOMPARE(chooser.offered, Labels({1, 3}));
}

// Cancelling the choice or the confirmation prints nothing; on a stock
// outside the catalogue nothing is even offered.
void RenderCupsTest::chosenLabelsCancelledOrUnknownStock() {
    const LabelSheet sheet = MarkerSheet(kGB1977, {0, 1});
    LabelSheet unknown = sheet;
    unknown.LabelStyle.replace(QStringLiteral("   ("), QStringLiteral("  ("));
    PrintFixture f;
    f.printer.setDocumentName(JobName("chosenno"));
    ScriptedChooser chooser;
    QVERIFY(!f.commands.RunChosenLabelsCommand(unknown, ZoomType::Percent100, chooser));
    QCOMPARE(chooser.shown, 0);
    QVERIFY(!f.commands.RunChosenLabelsCommand(sheet, ZoomType::Percent100,
                                               chooser)); // the choice cancelled
    QCOMPARE(chooser.shown, 1);
    QVERIFY(f.prompt.asked.isEmpty());
    QCOMPARE(f.commands.chosenLabels(), LabelChoice().set()); // all, before any choice
    chooser.answer = Labels({0});
    f.prompt.answers = {PromptAnswer::Cancel};
    QVERIFY(!f.commands.RunChosenLabelsCommand(sheet, ZoomType::Percent100, chooser));
    QCOMPARE(f.prompt.asked.size(), 1);
    QCOMPARE(f.commands.chosenLabels(), Labels({0})); // chosen, though not printed
    QVERIFY(!print(sheet, JobName("afterchosenno")).isEmpty());
    QVERIFY(pdfDir_.entryList({JobName("chosenno") + QStringLiteral("*")}, QDir::Files).isEmpty());
}

// Labels that print no text are no page: the user is told, no job is sent.
// A kept choice offers only the stock's labels, all of them when it ticks
// none of these, and another sheet forgets it.
void RenderCupsTest::chosenLabelsThatPrintNothing() {
    const LabelSheet sheet = MarkerSheet(kGB1977, {0, 1});
    PrintFixture f;
    f.printer.setDocumentName(JobName("chosenempty"));
    ScriptedChooser chooser;
    chooser.answer = Labels({4, 7});
    QVERIFY(!f.commands.RunChosenLabelsCommand(sheet, ZoomType::Percent100, chooser));
    QCOMPARE(f.prompt.asked.size(), 1);
    QCOMPARE(f.prompt.asked[0].text, QStringLiteral("選んだラベルには印刷する文字がありません."));
    QCOMPARE(f.prompt.asked[0].icon, PromptIcon::Information);
    QCOMPARE(f.commands.chosenLabels(), Labels({4, 7}));
    f.printer.setDocumentName(JobName("afterchosenempty"));
    QVERIFY(!print(sheet, JobName("afterchosenempty")).isEmpty());
    QVERIFY(
        pdfDir_.entryList({JobName("chosenempty") + QStringLiteral("*")}, QDir::Files).isEmpty());

    // №12 of a twelve-label stock, then a ten-label one: all ten offered.
    const int labels = StockCatalogue()[size_t(kGB1977)].labelCount;
    chooser.answer = Labels({11});
    f.prompt.answers = {PromptAnswer::Cancel}; // chosen, though not printed
    QVERIFY(!f.commands.RunChosenLabelsCommand(MarkerSheet(kGenericFace, {11}),
                                               ZoomType::Percent100, chooser));
    QCOMPARE(f.commands.chosenLabels(), Labels({11}));
    chooser.answer.reset();
    QVERIFY(!f.commands.RunChosenLabelsCommand(sheet, ZoomType::Percent100, chooser));
    QCOMPARE(int(chooser.offered.count()), labels);
    QVERIFY(!chooser.offered.test(11));

    chooser.answer = Labels({1});
    f.prompt.answers = {PromptAnswer::Cancel};
    QVERIFY(!f.commands.RunChosenLabelsCommand(sheet, ZoomType::Percent100, chooser));
    f.commands.ForgetChosenLabels();
    QCOMPARE(f.commands.chosenLabels(), LabelChoice().set());
}

// The exported PDF is the page the printer gets: rasterised at 300 dpi the
// two agree to within a pixel, texts, frames and cutting lines alike. The
// queue's Ghostscript turns the fonts into its own glyphs, whose edges
// differ from the embedded fonts' in a few single pixels (up to 9 in 10 000
// measured); a text or a line out of place differs in hundreds.
void RenderCupsTest::pdfEqualsThePrintedPage_data() {
    QTest::addColumn<int>("stock");
    QTest::newRow("GB1977, corrected") << kGB1977;
    QTest::newRow("generic face, thick frames, dash-dot cutting lines") << kGenericFace;
    QTest::newRow("OP876B, B5") << 2;
}

void RenderCupsTest::pdfEqualsThePrintedPage() {
    QFETCH(int, stock);
    LabelSheet sheet = SheetOnStock(stock);
    PrintOnlyFirstItems(sheet, {0, 1, 2});
    sheet.Attributes[1].PrintFlag[3] = 1;
    sheet.Texts[2].set(0, QStringLiteral("ビデオ　ラベル ABC"));
    sheet.Attributes[2].FontStyle[0] = kStyleBold;
    sheet.PosCorrectX = 3;
    sheet.PosCorrectY = -2;
    sheet.RuledLineLen = 2;
    sheet.CuttingLineType = 5;
    const QString tag = QStringLiteral("pdfeq%1").arg(stock);
    const QString printed = print(sheet, JobName(qPrintable(tag)));
    QVERIFY(!printed.isEmpty());
    const QString exported = scratch_.filePath(tag + QStringLiteral(".pdf"));
    {
        QFile file(exported);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(SheetPagePdf(sheet, StockCatalogue()[size_t(stock)],
                                PrintPageOptions(ZoomType::Percent100), tag));
    }
    QCOMPARE(PdfPageCount(exported), 1);
    const QImage onPaper = RasterisePdf(printed, 300, scratch_);
    const QImage inPdf = RasterisePdf(exported, 300, scratch_);
    QVERIFY(DarkPixels(onPaper) > 1000);
    const int apart = PixelsApart(onPaper, inPdf);
    QVERIFY2(apart <= DarkPixels(onPaper) / 500,
             qPrintable(
                 QStringLiteral("%1 of %2 dark pixels apart").arg(apart).arg(DarkPixels(onPaper))));
}

// The calibration page through the queue after its confirmation: on paper
// the crosses and scales are where the PDF writer's page has them (checked
// there for every stock), with the correction on the commercial stock and
// none on the generic one.
void RenderCupsTest::calibrationPageOnPaper_data() {
    QTest::addColumn<int>("stock");
    QTest::newRow("GB1977, corrected") << kGB1977;
    QTest::newRow("generic spine") << kGenericSpine;
}

void RenderCupsTest::calibrationPageOnPaper() {
    QFETCH(int, stock);
    LabelSheet sheet = SheetOnStock(stock);
    sheet.PosCorrectX = 3;
    sheet.PosCorrectY = -2;
    const QString tag = QStringLiteral("calib%1").arg(stock);
    PrintFixture f;
    f.printer.setDocumentName(JobName(qPrintable(tag)));
    f.prompt.answers = {PromptAnswer::Ok};
    QVERIFY(f.commands.PrintCalibrationPage(sheet, ZoomType::Percent100));
    QCOMPARE(f.prompt.asked.size(), 1);
    QCOMPARE(f.prompt.asked[0].text,
             QStringLiteral("位置合わせ用紙を印刷します、よろしいですか？"));
    QCOMPARE(f.prompt.asked[0].buttons, PromptButtons::OkCancel);
    const QString printed = waitForPdf(JobName(qPrintable(tag)));
    QVERIFY(!printed.isEmpty());
    QCOMPARE(PdfPageCount(printed), 1);

    SheetPageOptions options = PrintPageOptions(ZoomType::Percent100);
    options.calibration = true;
    const LabelStock& paper = StockCatalogue()[size_t(stock)];
    const QString exported = scratch_.filePath(tag + QStringLiteral(".pdf"));
    {
        QFile file(exported);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(SheetPagePdf(sheet, paper, options, tag));
    }
    const QImage onPaper = RasterisePdf(printed, 300, scratch_);
    const QImage inPdf = RasterisePdf(exported, 300, scratch_);
    QVERIFY(DarkPixels(onPaper) > 1000);
    // Every cross and scale lies inside the page the queue prints (its
    // printable area is the whole sheet): no ink within 0.5 mm of an edge,
    // and label 1's scale reaches 15 mm to the right.
    const int edge = qRound(0.5 * 300 / 25.4);
    for (int y = 0; y < onPaper.height(); ++y) {
        const uchar* row = onPaper.constScanLine(y);
        for (int x = 0; x < onPaper.width(); ++x) {
            const bool atEdge =
                x < edge || y < edge || x >= onPaper.width() - edge || y >= onPaper.height() - edge;
            if (atEdge && row[x] < 128)
                QFAIL(qPrintable(QStringLiteral("ink at the edge, %1, %2").arg(x).arg(y)));
        }
    }
    const double perMm = 300 / 25.4;
    const RectD first = LabelRect(paper, 0);
    const double shiftX = paper.addsCorrection ? sheet.PosCorrectX : 0;
    const double shiftY = paper.addsCorrection ? sheet.PosCorrectY : 0;
    const int armEndX = qRound((first.left / 56.7 + shiftX + 14.5) * perMm);
    const int armY = qRound((first.top / 56.7 + shiftY) * perMm);
    bool inked = false;
    for (int dy = -2; dy <= 2; ++dy)
        inked = inked || onPaper.constScanLine(armY + dy)[armEndX] < 128;
    QVERIFY(inked);
    // The instruction's small dense text differs in more edge pixels
    // between the queue's glyphs and the embedded font (2.4 % of the ink
    // measured); the correction moves more than half of it.
    const int apart = PixelsApart(onPaper, inPdf);
    QVERIFY2(apart <= DarkPixels(onPaper) / 25,
             qPrintable(QStringLiteral("%1 of %2 apart").arg(apart).arg(DarkPixels(onPaper))));
    // The same page without the correction differs on the commercial stock
    // only.
    LabelSheet plain = sheet;
    plain.PosCorrectX = 0;
    plain.PosCorrectY = 0;
    const QString uncorrected = scratch_.filePath(tag + QStringLiteral("0.pdf"));
    {
        QFile file(uncorrected);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(SheetPagePdf(plain, paper, options, tag));
    }
    const int moved = PixelsApart(onPaper, RasterisePdf(uncorrected, 300, scratch_));
    if (paper.addsCorrection)
        QVERIFY2(moved > DarkPixels(onPaper) / 2, qPrintable(QString::number(moved)));
    else
        QVERIFY2(moved <= DarkPixels(onPaper) / 25, qPrintable(QString::number(moved)));
}

QTEST_MAIN(RenderCupsTest)
#include "test_render_cups.moc"
