// Printing without a CUPS server: the printer message instead of a crash;
// the printer setup dialog; printing into a PDF file chosen there.

#include "commands/print_commands.h"
#include "render/sheet_printer.h"
#include "ui/qt_printer_setup.h"

#include "print_fixture.h"
#include "print_support.h"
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

#include <functional>

using namespace torvan;
using namespace torvan::test;

namespace {

// Checks what the user sees when a sheet is printed with no printer, with an output that cannot be
// opened, with an engine that fails during drawing, and with a PDF file picked in the setup
// dialog. Most tests send a sheet through the print commands and read the outcome from the prompts
// recorded by the scripted prompt. Three of them then call the sheet printer directly, because its
// result tells apart failures that share one message. The PDF path runs from the dialog through
// the sheet printer to a real file, which is read back with pdftotext.
constexpr int kGenericSpine = 0;
constexpr int kGB1977 = 9;

// A failed QCOMPARE returns from this helper only. The failure is still recorded against the
// running test, but the caller carries on.
void CompareProblemMessage(const PromptRequest& r) {
    QCOMPARE(r.text, QStringLiteral("プリンタに問題があります."));
    QCOMPARE(r.title, QStringLiteral("TORVAN-K"));
    QCOMPARE(r.buttons, PromptButtons::Ok);
    QCOMPARE(r.icon, PromptIcon::Exclamation);
}

// Runs `drive` on the modal dialog that `open` shows, as a user would.
void WithModalDialog(const std::function<void()>& open,
                     const std::function<void(QWidget*)>& drive) {
    // The zero timer is queued before `open` blocks, so it fires inside the dialog's own event
    // loop. `drive` has to close the dialog, or `open` does not return. Without a modal widget the
    // lambda leaves early, `driven` stays false and the last check fails.
    bool driven = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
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
    // Claiming every feature keeps QPainter from emulating operations, so the drawing reaches the
    // overrides below.
    FailingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool drew = false;
    bool abortedBeforeEnd = false;
    bool ended = false;
    QPrinter::PrinterState state = QPrinter::Idle;

    bool begin(QPaintDevice*) override {
        state = QPrinter::Active;
        return true;
    }
    // Ending replaces Error with Idle, so a failure can be read from the state only while the
    // document is still open.
    bool end() override {
        ended = true;
        state = QPrinter::Idle;
        return true;
    }
    void updateState(const QPaintEngineState&) override {}
    // Each drawing override only records the failure. Qt's base class converts integer lines and
    // rectangles to these floating-point overloads, so both forms count.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { fail(); }
    void drawLines(const QLineF*, int) override { fail(); }
    void drawRects(const QRectF*, int) override { fail(); }
    void drawPath(const QPainterPath&) override { fail(); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { fail(); }
    void drawTextItem(const QPointF&, const QTextItem&) override { fail(); }
    Type type() const override { return QPaintEngine::User; }

    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override {
        properties[key] = value;
    }
    // Resolution and page layout are fixed, whatever was set before. Other keys return the stored
    // value, or an invalid QVariant if none was set.
    QVariant property(PrintEnginePropertyKey key) const override {
        if (key == PPK_Resolution)
            return 1200;
        if (key == PPK_QPageLayout)
            return QVariant::fromValue(
                QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        return properties.value(key);
    }
    bool newPage() override { return true; }
    bool abort() override {
        // Stays false if abort comes after end or not at all, so one flag proves both that the job
        // was aborted and that it happened in time.
        abortedBeforeEnd = !ended;
        state = QPrinter::Aborted;
        return true;
    }
    // The sizes must agree with the A4 page and the 1200 DPI given by property(): 210 mm / 25.4 *
    // 1200 = 9921 and 297 mm / 25.4 * 1200 = 14031 dots, cut to whole numbers.
    int metric(QPaintDevice::PaintDeviceMetric m) const override {
        switch (m) {
        case QPaintDevice::PdmWidth:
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
            // Qt reads this metric as a ratio multiplied by a fixed scale, so returning the scale
            // itself means a ratio of 1.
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
    void fail() {
        drew = true;
        state = QPrinter::Error;
    }
    QHash<int, QVariant> properties;
};

class FailingPrinter : public QPrinter {
public:
    // One object serves as both print engine and paint engine. QPrinter does not own engines set
    // this way, so the test keeps the engine and can read its flags after the job.
    explicit FailingPrinter(FailingEngine* engine) { setEngines(engine, engine); }
};

struct WordBox {
    QString word;
    double xMin = 0;
    double yMin = 0;
};

// The words of a PDF with their boxes in points (pdftotext -bbox).
std::vector<WordBox> PdfWords(const QString& pdf) {
    // The final "-" sends the result to standard output instead of a file.
    const QString html =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<WordBox> words;
    // Captures xMin, yMin and the word in that order and skips the remaining attributes. HTML
    // entities in a word are not decoded, so test texts should avoid characters such as &.
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

} // namespace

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
};

void RenderPrintTest::initTestCase() {
    // The test's environment points CUPS at a server that does not exist.
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());
    // With no named printers the setup dialog can offer only file output, which
    // setupChoiceHoldsForLaterPrints relies on. A failure here makes Qt Test skip the other tests.
    QVERIFY(QPrinterInfo::availablePrinterNames().isEmpty());
}

void RenderPrintTest::noPrinterGivesThePrinterMessage() {
    for (int stock : {kGB1977, kGenericSpine}) {
        // A new fixture for each stock keeps the count of prompts at one per print.
        PrintFixture f;
        f.commands.PrintSheet(SheetOnStock(stock), ZoomType(2));
        QCOMPARE(f.prompt.asked.size(), 1);
        CompareProblemMessage(f.prompt.asked[0]);
    }
}

void RenderPrintTest::printCommandReportsTheFailureOnce() {
    PrintFixture f;
    // The first answer accepts the question before printing, the second closes the problem
    // message. The command returns true even though the print failed.
    f.prompt.answers = {PromptAnswer::Ok, PromptAnswer::Ok};
    QVERIFY(f.commands.RunPrintCommand(SheetOnStock(kGB1977), ZoomType(3)));
    QCOMPARE(f.prompt.asked.size(), 2);
    QCOMPARE(f.prompt.asked[0].text, QStringLiteral("印刷を開始します、よろしいですか？"));
    CompareProblemMessage(f.prompt.asked[1]);
}

void RenderPrintTest::unknownStockNeedsNoPrinter() {
    LabelSheet sheet = SheetOnStock(kGB1977);
    sheet.LabelStyle = QStringLiteral("ラベル");
    PrintFixture f;
    f.commands.PrintSheet(sheet, ZoomType(2));
    QVERIFY(f.prompt.asked.isEmpty());
    // The silence above would also fit a successful print; the result shows that the sheet was
    // turned down before the missing printer mattered.
    QCOMPARE(f.printer.PrintSheet(sheet, ZoomType(2)), PrintResult::NothingToPrint);
}

void RenderPrintTest::printerThatCannotStartTheJob() {
    QTemporaryDir dir;
    // The temporary folder exists but its subfolders do not, so the PDF file cannot be opened and
    // the job fails at its start.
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
    QCOMPARE(f.printer.PrintSheet(SheetOnStock(kGB1977), ZoomType(2)), PrintResult::CannotStartJob);
}

void RenderPrintTest::failureWhilePrintingAbortsTheJob() {
    FailingEngine engine;
    PrintFixture f;
    f.printer.usePrinter(std::make_unique<FailingPrinter>(&engine));
    f.commands.PrintSheet(SheetOnStock(kGB1977), ZoomType(2));
    // Proves that the failure came during drawing and not at the start of the job, which gives the
    // same message.
    QVERIFY(engine.drew);
    QCOMPARE(f.prompt.asked.size(), 1);
    CompareProblemMessage(f.prompt.asked[0]);
    // The partly built job was dropped before the document was closed.
    QVERIFY(engine.abortedBeforeEnd);

    // The printer itself answers with the kind of failure.
    FailingEngine again;
    f.printer.usePrinter(std::make_unique<FailingPrinter>(&again));
    QCOMPARE(f.printer.PrintSheet(SheetOnStock(kGB1977), ZoomType(2)),
             PrintResult::FailedWhilePrinting);
}

void RenderPrintTest::setupDialogCancelChangesNothing() {
    SheetPrinter printer;
    ScriptedPrompt prompt;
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
                        buttons->button(QDialogButtonBox::Cancel)->click();
                    });
    // Still the default printer, which does not exist.
    commands.PrintSheet(SheetOnStock(kGB1977), ZoomType(2));
    QCOMPARE(prompt.asked.size(), 1);
}

void RenderPrintTest::setupChoiceHoldsForLaterPrints() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    SheetPrinter printer;
    QtPrinterSetup setup(nullptr);
    WithModalDialog(
        [&] {
            // The commands and their prompt are gone once the dialog closes, so the choice can
            // last only in `printer` or `setup`.
            ScriptedPrompt unused;
            PrintCommands(printer, unused, setup).ShowPrinterSetup();
        },
        [&](QWidget* modal) {
            // Printing into a PDF file is the one choice without CUPS.
            auto* printers = modal->findChild<QComboBox*>(QStringLiteral("printers"));
            QVERIFY(printers);
            // The PDF entry is the last in Qt's list. It is selected before the name is typed
            // because selecting it enables the file name field.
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
        // Without this the second run could pass on the file left by the first.
        QFile::remove(path);
        ScriptedPrompt prompt;
        PrintCommands(printer, prompt, setup).PrintSheet(sheet, ZoomType(2));
        QVERIFY(prompt.asked.isEmpty());
        QCOMPARE(PdfPageCount(path), 1);
    }
    const auto words = PdfWords(path);
    // Exactly two words also proves that nothing else was printed as text, and it guards the
    // indexing below.
    QCOMPARE(words.size(), size_t(2));
    QCOMPARE(words[0].word, QStringLiteral("ＡＢＣ"));
    // An inch has 1440 twips and 72 points, so a point is 20 twips.
    const double points = 1.0 / 20; // per twip
    // (1440.18 + 113.4) / 20 gives about 77.68 points from the left edge.
    QVERIFY2(std::abs(words[0].xMin - (1440.18 + 2 * 56.7) * points) < 1.0,
             qPrintable(QString::number(words[0].xMin)));
    // (1678.32 + 113.4) / 20 gives about 89.59 points from the top edge.
    QVERIFY2(std::abs(words[0].yMin - (1678.32 + 2 * 56.7) * points) < 1.5,
             qPrintable(QString::number(words[0].yMin)));
    QCOMPARE(words[1].word, QStringLiteral("ＸＹＺ"));
    // The second label starts 4751.46 / 20 = 237.57 points further right. Offsets common to both
    // words cancel out, which allows a tighter tolerance.
    QVERIFY(std::abs(words[1].xMin - words[0].xMin - 4751.46 * points) < 0.5);
}

// Creates the QApplication that the dialogs need. The .moc file is included because the Q_OBJECT
// class is declared in a source file.
QTEST_MAIN(RenderPrintTest)
#include "test_render_print.moc"
