// Printing without a CUPS server: the printer message instead of a crash;
// the printer setup dialog; printing into a PDF file chosen there.

#include "files/commands/file_commands.h"
#include "files/file_messages.h"
#include "render/commands/print_commands.h"
#include "render/pdf_page.h"
#include "render/print_options.h"
#include "render/printer/system_printer.h"
#include "ui/print/qt_printer_setup.h"

#include "print_fixture.h"
#include "print_support.h"
#include "product_names.h"
#include "render_fixtures.h"
#include "scripted_prompt.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <functional>

using namespace torvan;
using namespace torvan::test;

namespace {

using torvan::test::kGB1977;
using torvan::test::kGenericSpine;

// A QCOMPARE that fails here returns from this helper alone. The test is marked failed, but its
// caller runs on to the next line.
void CompareProblemMessage(const PromptRequest& r) {
    QCOMPARE(r.text, QStringLiteral("プリンタに問題があります."));
    QCOMPARE(r.title, QStringLiteral("TORVAN-K"));
    QCOMPARE(r.buttons, PromptButtons::Ok);
    QCOMPARE(r.icon, PromptIcon::Exclamation);
}

// Runs `drive` on the modal dialog that `open` shows, as a user would.
void WithModalDialog(const std::function<void()>& open,
                     const std::function<void(QWidget*)>& drive) {
    // Set by the timer's callback and read after open() has returned. It tells a dialog that was
    // driven from one that never appeared.
    bool driven = false;
    // Queued before open(), because open() blocks in the dialog's own event loop and that loop is
    // what fires the timer. Capturing by reference holds, since this function is still waiting in
    // open() at that moment.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Without a modal widget this returns from the lambda only, so `driven` stays false and
        // the check after open() fails as well.
        QVERIFY(modal);
        // `drive` has to close the dialog, by clicking a button for instance. Until it does,
        // open() does not return.
        drive(modal);
        driven = true;
    });
    open();
    QVERIFY(driven);
}

// A printer whose engine fails once the first drawing has reached it, and
// remembers whether the job was aborted before it ended.
class FailingEngine : public QPaintEngine, public QPrintEngine {
public:
    FailingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool drew = false;
    bool abortedBeforeEnd = false;
    bool ended = false;
    // Goes from Idle to Active in begin(), to Error at the first drawing, and then to Aborted or
    // back to Idle, whichever of abort() and end() comes last.
    QPrinter::PrinterState state = QPrinter::Idle;

    bool begin(QPaintDevice*) override {
        state = QPrinter::Active;
        return true;
    }
    bool end() override {
        // Ending puts the state back to Idle and so wipes out an Error. Code that wants to notice
        // the failure must read the state before the painter ends.
        ended = true;
        state = QPrinter::Idle;
        return true;
    }
    void updateState(const QPaintEngineState&) override {}
    // Every drawing function overridden here goes to fail(), so it does not matter whether the
    // page begins with a line, a path or a text.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { fail(); }
    void drawLines(const QLineF*, int) override { fail(); }
    void drawRects(const QRectF*, int) override { fail(); }
    void drawPath(const QPainterPath&) override { fail(); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { fail(); }
    void drawTextItem(const QPointF&, const QTextItem&) override { fail(); }
    Type type() const override { return QPaintEngine::User; }

    // Properties are kept so that they can be read back, except the resolution and the page
    // layout, for which property() has fixed answers whatever was set.
    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override {
        properties[key] = value;
    }
    QVariant property(PrintEnginePropertyKey key) const override {
        // The same 1200 dpi that metric() reports. If the two disagreed, the page would be laid
        // out at one scale and measured at another.
        if (key == PPK_Resolution)
            return 1200;
        if (key == PPK_QPageLayout)
            return QVariant::fromValue(
                QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        return properties.value(key);
    }
    bool newPage() override { return true; }
    bool abort() override {
        // Aborting after end() would come too late to drop the job, so the flag records the order
        // of the two calls and not just that abort() was called.
        abortedBeforeEnd = !ended;
        state = QPrinter::Aborted;
        return true;
    }
    int metric(QPaintDevice::PaintDeviceMetric m) const override {
        switch (m) {
        case QPaintDevice::PdmWidth:
            // A4 without margins at 1200 dpi: 210 mm / 25.4 * 1200 = 9921 dots across and 297 mm /
            // 25.4 * 1200 = 14031 down, matching the layout that property() returns.
            return 9921;
        case QPaintDevice::PdmHeight:
            return 14031;
        case QPaintDevice::PdmDpiX:
        case QPaintDevice::PdmDpiY:
        case QPaintDevice::PdmPhysicalDpiX:
        case QPaintDevice::PdmPhysicalDpiY:
            return 1200;
        case QPaintDevice::PdmDevicePixelRatio:
            return 1;
        case QPaintDevice::PdmDevicePixelRatioScaled:
            // Qt passes the scaled ratio as a fixed-point integer, so a ratio of 1 is the scale
            // factor itself.
            return int(QPaintDevice::devicePixelRatioFScale());
        case QPaintDevice::PdmDepth:
            return 32;
        case QPaintDevice::PdmNumColors:
            return INT_MAX;
        default:
            return 0;
        }
    }
    QPrinter::PrinterState printerState() const override { return state; }

private:
    // The error is sticky: later drawings set it again, and only end() or abort() changes the
    // state afterwards.
    void fail() {
        drew = true;
        state = QPrinter::Error;
    }
    QHash<int, QVariant> properties;
};

class FailingPrinter : public QPrinter {
public:
    // setEngines is protected in QPrinter, hence the subclass. The engine is passed twice, once
    // for each role, and QPrinter does not take ownership: it stays with the test, which reads its
    // flags after printing.
    explicit FailingPrinter(FailingEngine* engine) { setEngines(engine, engine); }
};

// The box's left and top edges in points (1/72 inch), measured from the page's top left corner.
struct WordBox {
    QString word;
    double xMin = 0;
    double yMin = 0;
};

// The words of a PDF with their boxes in points (pdftotext -bbox).
std::vector<WordBox> PdfWords(const QString& pdf) {
    const QString html =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<WordBox> words;
    // Captures the left edge, the top edge and the text, in that order, so the third capture fills
    // the first field. The number pattern has no minus sign: a word starting off the paper's left
    // or top edge does not match and is missing from the result.
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

// The save dialog of the PDF export, answered by the test.
struct ScriptedPdfDialog : PdfFileDialog {
    // Empty until a test sets it, and an empty answer means that the user cancelled.
    std::optional<QString> answer;
    QStringList suggested;
    std::optional<QString> choosePdfFile(const QString& name) override {
        // Records each name offered, so the length of the list also tells how often the dialog was
        // opened.
        suggested << name;
        return answer;
    }
};

// pdfinfo's "Page size:" in points, as "w x h".
QString PdfPageSize(const QString& pdf) {
    for (const QString& line : RunTool(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n'))) {
        // "Page size:" is 10 characters long. From "Page size:   595 x 842 pts (A4)" mid(10) and
        // trimming leave "595 x 842 pts (A4)", and sections 0 to 2 give "595 x 842". A file that
        // pdfinfo cannot read gives an empty string.
        if (line.startsWith(QLatin1String("Page size:")))
            return line.mid(10).trimmed().section(QLatin1Char(' '), 0, 2);
    }
    return {};
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for the one named without it. Each test builds its own printer, prompt and
// folder, so none depends on what another left behind.
class RenderPrintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void noPrinterGivesThePrinterMessage();
    void printCommandReportsTheFailureOnce();
    void unknownStockNeedsNoPrinter();
    void printerThatCannotStartTheJob();
    void failureWhilePrintingAbortsTheJob();
    void setupDialogCancelChangesNothing();
    void setupChoiceHoldsForLaterPrints();
    void pdfExportWithoutPrinter_data();
    void pdfExportWithoutPrinter();
    void pdfExportCancelledOrUnknownStock();
    void pdfExportFailureShowsTheReason();
    void calibrationCrossesOnThePdfPage_data();
    void calibrationCrossesOnThePdfPage();
};

// Qt Test runs no test function when this one fails. On a machine where a printer is visible the
// tests therefore stop here instead of sending pages to it.
void RenderPrintTest::initTestCase() {
    // The test's environment points CUPS at a server that does not exist.
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());
    QVERIFY(QPrinterInfo::availablePrinterNames().isEmpty());
}

void RenderPrintTest::noPrinterGivesThePrinterMessage() {
    // A new fixture for each stock, so that the count of messages starts at zero again.
    for (int stock : {kGB1977, kGenericSpine}) {
        PrintFixture f;
        f.commands.PrintSheet(SheetOnStock(stock), ZoomType(2));
        QCOMPARE(f.prompt.asked.size(), 1);
        CompareProblemMessage(f.prompt.asked[0]);
    }
}

void RenderPrintTest::printCommandReportsTheFailureOnce() {
    PrintFixture f;
    // One answer for the question before printing and one for the problem message after it.
    f.prompt.answers = {PromptAnswer::Ok, PromptAnswer::Ok};
    // The command returns true although nothing was printed: the failure reaches the user through
    // the message, not through the return value.
    QVERIFY(f.commands.RunPrintCommand(SheetOnStock(kGB1977), ZoomType(3)));
    QCOMPARE(f.prompt.asked.size(), 2);
    QCOMPARE(f.prompt.asked[0].text, QStringLiteral("印刷を開始します、よろしいですか？"));
    CompareProblemMessage(f.prompt.asked[1]);
}

void RenderPrintTest::unknownStockNeedsNoPrinter() {
    LabelSheet sheet = SheetOnStock(kGB1977);
    // A style that names no stock. With no printer present, looking for the printer first would
    // bring up the problem message, so an empty list shows that the stock is looked up before it.
    sheet.LabelStyle = QStringLiteral("ラベル");
    PrintFixture f;
    f.commands.PrintSheet(sheet, ZoomType(2));
    QVERIFY(f.prompt.asked.isEmpty());
    QCOMPARE(f.printer.PrintSheet(sheet, ZoomType(2)), PrintResult::NothingToPrint);
}

void RenderPrintTest::printerThatCannotStartTheJob() {
    QTemporaryDir dir;
    // The parent folders do not exist and QPrinter does not create them, so the job fails when it
    // starts, before anything is drawn.
    const QString path = dir.filePath(QStringLiteral("missing/folder/sheet.pdf"));
    auto file = std::make_unique<QPrinter>(QPrinter::HighResolution);
    file->setOutputFormat(QPrinter::PdfFormat);
    file->setOutputFileName(path);
    PrintFixture f;
    f.printer.usePrinter(std::move(file));
    f.commands.PrintSheet(SheetOnStock(kGB1977), ZoomType(2));
    QCOMPARE(f.prompt.asked.size(), 1);
    CompareProblemMessage(f.prompt.asked[0]);
    QVERIFY(!QFile::exists(path));
    // Asked directly, the printer names the kind of failure, which the message to the user does
    // not tell. The printer handed over above is still in use for this second print.
    QCOMPARE(f.printer.PrintSheet(SheetOnStock(kGB1977), ZoomType(2)), PrintResult::CannotStartJob);
}

void RenderPrintTest::failureWhilePrintingAbortsTheJob() {
    FailingEngine engine;
    PrintFixture f;
    f.printer.usePrinter(std::make_unique<FailingPrinter>(&engine));
    f.commands.PrintSheet(SheetOnStock(kGB1977), ZoomType(2));
    // Proves that the failure came in the middle of the page; otherwise this would repeat the case
    // of a job that cannot start.
    QVERIFY(engine.drew);
    QCOMPARE(f.prompt.asked.size(), 1);
    CompareProblemMessage(f.prompt.asked[0]);
    // The partly built job was dropped before the document was closed.
    QVERIFY(engine.abortedBeforeEnd);

    // The printer itself answers with the kind of failure.
    FailingEngine again;
    // Replaces the printer used above with a new one, whose engine starts out Idle with its flags
    // cleared.
    f.printer.usePrinter(std::make_unique<FailingPrinter>(&again));
    QCOMPARE(f.printer.PrintSheet(SheetOnStock(kGB1977), ZoomType(2)),
             PrintResult::FailedWhilePrinting);
}

void RenderPrintTest::setupDialogCancelChangesNothing() {
    SheetPrinter printer;
    ScriptedPrompt prompt;
    // No parent window, so the dialog is found as the active modal widget and not as somebody's
    // child.
    QtPrinterSetup setup(nullptr);
    PrintCommands commands(printer, prompt, setup);
    WithModalDialog([&] { commands.ShowPrinterSetup(); },
                    [](QWidget* modal) {
                        QVERIFY(qobject_cast<QPrintDialog*>(modal));
                        QCOMPARE(modal->windowTitle(), QStringLiteral("プリンタの設定"));
                        auto* buttons = modal->findChild<QDialogButtonBox*>();
                        QVERIFY(buttons);
                        // It chooses a printer; it does not print.
                        QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(),
                                 QStringLiteral("設定(&S)"));
                        // Closes the dialog, which lets ShowPrinterSetup return and the print
                        // below run.
                        buttons->button(QDialogButtonBox::Cancel)->click();
                    });
    // Still the default printer, which does not exist.
    commands.PrintSheet(SheetOnStock(kGB1977), ZoomType(2));
    // A single message, the one for the missing printer: cancelling neither chose a printer nor
    // raised a message of its own.
    QCOMPARE(prompt.asked.size(), 1);
}

void RenderPrintTest::setupChoiceHoldsForLaterPrints() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    // The only printer object in this test. Each PrintCommands below is a new one, so a choice
    // that lived in the commands would be lost between the setup and the prints.
    SheetPrinter printer;
    QtPrinterSetup setup(nullptr);
    WithModalDialog(
        [&] {
            ScriptedPrompt unused;
            PrintCommands(printer, unused, setup).ShowPrinterSetup();
        },
        [&](QWidget* modal) {
            // Printing into a PDF file is the one choice without CUPS.
            auto* printers = modal->findChild<QComboBox*>(QStringLiteral("printers"));
            QVERIFY(printers);
            // The PDF entry comes last in the list. It is selected before the file name is typed,
            // so that the name is entered with that entry already in force.
            printers->setCurrentIndex(printers->count() - 1);
            auto* name = modal->findChild<QLineEdit*>(QStringLiteral("filename"));
            QVERIFY(name);
            name->setText(path);
            QPushButton* accept =
                modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            QCOMPARE(accept->text(), QStringLiteral("設定(&S)")); // also for a file
            accept->click();
        });
    QCOMPARE(printer.printer().outputFileName(), path);

    // Two prints later, both go to the chosen file: one page each, the text
    // where the label geometry puts it, measured from the paper's corner
    // (a PDF file has no margin of its own).
    LabelSheet sheet = SheetOnStock(kGB1977);
    PrintOnlyFirstItems(sheet, {0, 1});
    sheet.Texts[0].set(0, QStringLiteral("ＡＢＣ"));
    sheet.Texts[1].set(0, QStringLiteral("ＸＹＺ"));
    for (auto& a : sheet.Attributes)
        a.FontStyle.fill(kStyleRegular);
    for (int run = 0; run < 2; ++run) {
        // Removes the previous run's page, so that the page count below can only come from this
        // run. On the first run there is nothing to remove and the result is ignored.
        QFile::remove(path);
        ScriptedPrompt prompt;
        PrintCommands(printer, prompt, setup).PrintSheet(sheet, ZoomType(2));
        QVERIFY(prompt.asked.isEmpty());
        QCOMPARE(PdfPageCount(path), 1);
    }
    const auto words = PdfWords(path);
    QCOMPARE(words.size(), size_t(2));
    QCOMPARE(words[0].word, QStringLiteral("ＡＢＣ"));
    // 1440 twips and 72 points both make an inch, so a point is 20 twips.
    const double points = 1.0 / 20; // per twip
    // The label's left edge plus 2 mm at 56.7 twips each: (1440.18 + 113.4) / 20 = 77.68 points.
    // The tolerance leaves room for the blank space within the glyph's own box.
    QVERIFY2(std::abs(words[0].xMin - (1440.18 + 2 * 56.7) * points) < 1.0,
             qPrintable(QString::number(words[0].xMin)));
    QVERIFY2(std::abs(words[0].yMin - (1678.32 + 2 * 56.7) * points) < 1.5,
             qPrintable(QString::number(words[0].yMin)));
    QCOMPARE(words[1].word, QStringLiteral("ＸＹＺ"));
    // The distance from the first label to the second, 4751.46 / 20 = 237.57 points. An offset
    // that both words share cancels out, so the tolerance can be tighter than for the position
    // itself.
    QVERIFY(std::abs(words[1].xMin - words[0].xMin - 4751.46 * points) < 0.5);
}

// The PDF export needs no printer: one page on the stock's paper, the texts
// as text in embedded fonts where the print puts them (the position
// correction included), the previous file replaced as a whole.
void RenderPrintTest::pdfExportWithoutPrinter_data() {
    QTest::addColumn<int>("stock");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<double>("x"); // the first text's left, twips
    QTest::addColumn<double>("y");
    // The 3 and -2 are the corrections in millimetres that the test sets on the sheet. Here x is
    // (1440.18 + 283.5) / 20 = 86.18 points, and in y the -2 cancels the 2 mm inset.
    QTest::newRow("GB1977, A4, corrected")
        << kGB1977 << "595 x 842" << 1440.18 + (2 + 3) * 56.7 << 1678.32 + (2 - 2) * 56.7;
    // A negative x marks a row whose text position is not checked; its paper, words and fonts
    // still are.
    QTest::newRow("OP876B, B5") << 2 << "516 x 729" << -1.0 << -1.0;
    QTest::newRow("generic spine, no correction")
        << kGenericSpine << "595 x 842" << 100 + 2 * 56.7 << 100 + 2 * 56.7;
}

void RenderPrintTest::pdfExportWithoutPrinter() {
    QFETCH(int, stock);
    QFETCH(QString, paper);
    QFETCH(double, x);
    QFETCH(double, y);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ラベル.pdf"));
    {
        // The block closes the old file before the export replaces it.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(200000, 'x')); // longer than the new file
    }
    LabelSheet sheet = SheetOnStock(stock);
    PrintOnlyFirstItems(sheet, {0, 1});
    sheet.Texts[0].set(0, QStringLiteral("ＡＢＣ"));
    sheet.Texts[1].set(0, QStringLiteral("ラベル"));
    for (auto& a : sheet.Attributes)
        a.FontStyle.fill(kStyleRegular);
    sheet.PosCorrectX = 3;
    sheet.PosCorrectY = -2;
    // Only the name matters: this file is never created, so the PDF is the one file expected in
    // the folder at the end.
    sheet.FilePath = dir.filePath(QStringLiteral("見本.dat"));
    sheet.FileTitle = QStringLiteral("見本.dat");
    PrintFixture f;
    ScriptedPdfDialog dialog;
    dialog.answer = path;
    // True means that a file was chosen and the export tried; whether it worked shows in the
    // prompt's list. Cancelling or an unknown stock gives false.
    QVERIFY(f.commands.ExportPdf(sheet, ZoomType::Percent100, dialog));
    // The suggestion keeps the sheet's folder and base name and swaps the extension for .pdf.
    QCOMPARE(dialog.suggested, QStringList{dir.filePath(QStringLiteral("見本.pdf"))});
    // value(0) and not [0], because on success the list is empty and value() then returns a
    // default request.
    QVERIFY2(f.prompt.asked.isEmpty(), qPrintable(f.prompt.asked.value(0).text));
    QCOMPARE(PdfPageCount(path), 1);
    QCOMPARE(PdfPageSize(path), paper);
    // Writing over the old file in place without shortening it would leave the size at 200000.
    QVERIFY(QFileInfo(path).size() < 200000);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary file left
    const auto words = PdfWords(path);
    QCOMPARE(words.size(), size_t(2));
    QCOMPARE(words[0].word, QStringLiteral("ＡＢＣ"));
    QCOMPARE(words[1].word, QStringLiteral("ラベル"));
    if (x >= 0) {
        const double points = 1.0 / 20;
        QVERIFY2(std::abs(words[0].xMin - x * points) < 1.0,
                 qPrintable(QString::number(words[0].xMin)));
        QVERIFY2(std::abs(words[0].yMin - y * points) < 1.5,
                 qPrintable(QString::number(words[0].yMin)));
    }
    // The fonts are in the file.
    const QString fonts = RunTool(QStringLiteral("pdffonts"), {path});
    QVERIFY2(fonts.contains(QStringLiteral("IPA")), qPrintable(fonts));
    // pdffonts prints a heading and a dashed rule first, which mid(2) drops. Each remaining line
    // is a font, whose columns say yes or no.
    for (const QString& line : fonts.split(QLatin1Char('\n')).mid(2)) {
        if (!line.trimmed().isEmpty())
            QVERIFY2(line.contains(QStringLiteral(" yes ")), qPrintable(line));
    }
}

void RenderPrintTest::pdfExportCancelledOrUnknownStock() {
    LabelSheet sheet = SheetOnStock(kGB1977);
    PrintFixture f;
    ScriptedPdfDialog dialog; // cancels
    QVERIFY(!f.commands.ExportPdf(sheet, ZoomType::Percent100, dialog));
    // A sheet that was never saved has no folder or title to build on, so the suggestion is a bare
    // default name.
    QCOMPARE(dialog.suggested, QStringList{QStringLiteral("無題.pdf")});
    // One space fewer before the bracket is enough: stock names are compared exactly. The same
    // text without a match would leave the stock known, and the dialog would be asked a second
    // time.
    sheet.LabelStyle.replace(QStringLiteral("   ("), QStringLiteral("  ("));
    QVERIFY(!f.commands.ExportPdf(sheet, ZoomType::Percent100, dialog));
    QCOMPARE(dialog.suggested.size(), 1); // not asked
    QVERIFY(f.prompt.asked.isEmpty());
}

// A file that cannot be written brings the file error message with the
// system's reason; the file that was there stays as it was.
void RenderPrintTest::pdfExportFailureShowsTheReason() {
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(QStringLiteral("file"));
    {
        QFile file(notAFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    // Uses a plain file as if it were a folder. The system refuses this with ENOTDIR to every
    // user, root included, which a folder without write permission would not guarantee.
    const QString path = notAFolder + QStringLiteral("/sheet.pdf");
    PrintFixture f;
    ScriptedPdfDialog dialog;
    dialog.answer = path;
    QVERIFY(f.commands.ExportPdf(SheetOnStock(kGB1977), ZoomType::Percent100, dialog));
    QCOMPARE(f.prompt.asked.size(), 1);
    const PromptRequest& message = f.prompt.asked[0];
    QCOMPARE(message.icon, PromptIcon::Stop);
    QCOMPARE(message.title, AppTitle());
    QVERIFY2(message.text.startsWith(CannotOpenFileText()), qPrintable(message.text));
    QVERIFY2(message.text.contains(path), qPrintable(message.text));
    // With the two checks above, this fixes the order of the message: the general sentence first,
    // the path within, the system's reason last.
    QVERIFY2(message.text.endsWith(SystemErrorText(ENOTDIR)), qPrintable(message.text));
    QFile kept(notAFolder);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("kept"));

    // A device is refused without being opened.
    dialog.answer = QStringLiteral("/dev/null");
    QVERIFY(f.commands.ExportPdf(SheetOnStock(kGB1977), ZoomType::Percent100, dialog));
    // Counts on from the message above, since the fixture is the same.
    QCOMPARE(f.prompt.asked.size(), 2);
    QVERIFY(f.prompt.asked[1].text.contains(QStringLiteral("通常のファイルではありません.")));
}

// The calibration page of every stock through the PDF writer, read back on
// its pixels at 300 dpi: the cross of each label lies at the label's origin
// plus the correction (none on the generic stocks), its arms inked, the
// quarters beside them blank.
void RenderPrintTest::calibrationCrossesOnThePdfPage_data() {
    QTest::addColumn<int>("stock");
    // The row's value is the index into the catalogue, and the test uses it both to make the sheet
    // and to look up the stock, so a stock added to the catalogue is covered without a change
    // here.
    for (int s = 0; s < kStockCount; ++s)
        QTest::newRow(qPrintable(StockCatalogue()[size_t(s)].name())) << s;
}

void RenderPrintTest::calibrationCrossesOnThePdfPage() {
    QFETCH(int, stock);
    LabelSheet sheet = SheetOnStock(stock);
    sheet.PosCorrectX = 3;
    sheet.PosCorrectY = -2;
    const LabelStock& paper = StockCatalogue()[size_t(stock)];
    SheetPageOptions options = PrintPageOptions(ZoomType::Percent100);
    // Set on top of the ordinary print options, so the crosses are drawn at the same scale and
    // place as a real print.
    options.calibration = true;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calibration.pdf"));
    {
        // The block closes the file, and so flushes it, before the rasteriser reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(SheetPagePdf(sheet, paper, options, QStringLiteral("calibration")));
    }
    const QImage page = RasterisePdf(path, 300, dir);
    QVERIFY(!page.isNull());
    // 300 / 1440 = 0.2083 pixels for a twip, which makes a millimetre 56.7 * 0.2083 = 11.81
    // pixels.
    const double perTwip = 300.0 / 1440;
    const double perMm = 56.7 * perTwip;
    // Looks at the 3 by 3 pixels around the point, which absorbs rounding and antialiasing. Pixels
    // outside the page count as blank. Indexing the scan line by x requires an image of one byte
    // per pixel, where below 128 is the darker half.
    const auto inkNear = [&](double x, double y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = qRound(x) + dx;
                const int py = qRound(y) + dy;
                if (page.rect().contains(px, py) && page.constScanLine(py)[px] < 128)
                    return true;
            }
        }
        return false;
    };
    // Mirrors the rule of the print: the sheet carries a correction in every row, but only stocks
    // that take one are shifted.
    const double shiftX = paper.addsCorrection ? 3 : 0;
    const double shiftY = paper.addsCorrection ? -2 : 0;
    for (int k = 0; k < paper.labelCount; ++k) {
        const RectD label = LabelRect(paper, k);
        // A left edge of 1440.18 twips with a 3 mm correction gives 300.04 + 35.44 = 335.48
        // pixels.
        const double x = label.left * perTwip + shiftX * perMm;
        const double y = label.top * perTwip + shiftY * perMm;
        const QString where = QStringLiteral("label %1").arg(k + 1);
        QVERIFY2(inkNear(x, y), qPrintable(where));
        // The generic stocks' first crosses run off the paper's edge.
        for (double mm : {-4.5, -2.5, 2.5, 4.5}) {
            // Skips points left of the paper. With a left edge at 100 twips, or 20.8 pixels, the
            // point at -2.5 mm would be 20.8 - 29.5 = -8.7.
            if (x + mm * perMm >= 0)
                QVERIFY2(inkNear(x + mm * perMm, y), qPrintable(where));
            if (y + mm * perMm >= 0)
                QVERIFY2(inkNear(x, y + mm * perMm), qPrintable(where));
        }
        // Above the horizontal arm and left of the vertical one there are
        // no ticks.
        QVERIFY2(!inkNear(x + 2.5 * perMm, y - 2.5 * perMm), qPrintable(where));
        QVERIFY2(!inkNear(x - 2.5 * perMm, y - 2.5 * perMm), qPrintable(where));
        // Just under the left arm, 0.4 mm or 4.7 pixels down, where a tick would show if there
        // were one. The second condition waives the check where the point would lie off the paper.
        QVERIFY2(!inkNear(x - 2.5 * perMm, y + 0.4 * perMm) || x < 2.5 * perMm, qPrintable(where));
        // The counterpart of the check above: at the same depth, 2 mm to the right, there must be
        // ink. Without it a page with no ticks at all would pass.
        QVERIFY2(inkNear(x + 2 * perMm, y + 0.4 * perMm), qPrintable(where)); // a tick
    }
    // The instruction is text in the file.
    const QString text = RunTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("位置合わせ用紙")), qPrintable(text));
}

// Supplies main() with the QApplication that the dialogs need. The .moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(RenderPrintTest)
#include "test_print_commands.moc"
