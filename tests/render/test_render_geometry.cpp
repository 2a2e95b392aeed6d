// The geometry of the preview and of the printed page, checked exactly on
// the recording surface.

#include "render/page_drawing.h"
#include "render/preview.h"
#include "render/print_options.h"
#include "render/printer/system_printer.h"
#include "render/recording_surface.h"
#include "render/sheet_geometry.h"

#include "print_fixture.h"
#include "product_names.h"
#include "render_fixtures.h"

#include <QtTest>

#include <numbers>

using namespace torvan;
using torvan::test::PrintOnlyFirstItems;
using torvan::test::SheetOnStock;

// Lets a PenStyle travel in a QVariant, which the style column of cuttingLines_data and the QFETCH
// in cuttingLines rely on. The macro has to stand outside any namespace and before the first use
// of the type.
Q_DECLARE_METATYPE(torvan::PenStyle)

namespace {

using torvan::test::kGB1976;
using torvan::test::kGB1977;
using torvan::test::kGenericFace;
using torvan::test::kGenericSpine;
using torvan::test::kKokuyo6250;
using torvan::test::kKokuyo7674;
using torvan::test::kOP876Blue;
using torvan::test::kOP876Green;
using torvan::test::kOP876Red;
using torvan::test::kOP877Blue;

// A printer that keeps the page it is sent, as the print commands compose it.
class PageKeeper final : public PagePrinter {
public:
    // Keeps a copy of the surface, so a test can read the operations after PrintSheet has
    // returned. The count lets a test tell an empty page from one that was not sent.
    PrintResult SendPage(const RecordingSurface& sent) override {
        page = sent;
        ++sends;
        return PrintResult::Printed;
    }
    // There is no QPrinter behind this class, so there is nothing to set up and nothing to keep.
    QPrinter* printerToSetUp() override { return nullptr; }
    void keepSetUpPrinter() override {}
    RecordingSurface page;
    int sends = 0;
};

// The surfaces receive single-precision values.
constexpr double kTolerance = 0.01;

// The tolerance is absolute and inclusive. The largest coordinate expected here is 23814, where
// neighbouring floats lie about 0.002 apart, so 0.01 absorbs the rounding at either end of the
// scale without hiding a shift of a single unit.
bool Near(double a, double b) {
    return std::abs(a - b) <= kTolerance;
}

// Has to be a macro: QFAIL returns from the function it stands in, and #actual puts the tested
// expression into the message. Each argument is evaluated once. The do-while makes it a single
// statement, so it can follow an if or for without braces.
#define COMPARE_NEAR(actual, expected)                                                             \
    do {                                                                                           \
        const double a_ = (actual);                                                                \
        const double e_ = (expected);                                                              \
        if (!Near(a_, e_))                                                                         \
            QFAIL(                                                                                 \
                qPrintable(QStringLiteral("%1 is %2, expected %3").arg(#actual).arg(a_).arg(e_))); \
    } while (false)

// The first coordinate that is off ends this function but not the test that called it, which runs
// on with the failure already recorded. The message then names op.v[n] and not the caller's
// expression, so look at the row's name to find the case.
void CompareBox(const RecordedOp& op, double left, double top, double right, double bottom) {
    COMPARE_NEAR(op.v[0], left);
    COMPARE_NEAR(op.v[1], top);
    COMPARE_NEAR(op.v[2], right);
    COMPARE_NEAR(op.v[3], bottom);
}

// Zoom types are given as plain numbers: 0 is 50 %, 1 is 75 %, 2 is 100 % and 3 is 200 %. The
// factor is derived from the type, so the two cannot disagree. gridShown stays an int so that
// grid_data can pass values other than 0 and 1.
PreviewOptions Options(int zoomType, int gridShown = 0, int spacingMm = 10) {
    PreviewOptions o;
    o.zoomType = ZoomType(zoomType);
    o.zoomFactor = ZoomFactorOf(ZoomType(zoomType));
    o.grid.shown = gridShown;
    o.grid.spacingMm = spacingMm;
    o.grid.colour = 0x00123456;
    return o;
}

// Clears the print flags of every label, also of those beyond the stock's count, but leaves the
// texts in place. What a test then finds on the surface comes from the decoration steps alone.
LabelSheet SheetWithoutTexts(int stock) {
    LabelSheet sheet = SheetOnStock(stock);
    for (auto& a : sheet.Attributes)
        a.PrintFlag.fill(0);
    return sheet;
}

// Compares top and bottom exactly, without the tolerance. That holds as long as both ends of a
// horizontal line come from one and the same value. A line of no length would count as horizontal.
bool IsHorizontal(const RecordedOp& op) {
    return op.v[1] == op.v[3];
}

// The sheet's style has to be a name in the catalogue, since the result of the search is
// dereferenced unchecked. The tests with an unknown stock therefore go through RedrawSheet,
// PrintSheet or RunPrintCommand and do not call this.
const LabelStock& StockOf(const LabelSheet& sheet) {
    return *FindStock(sheet.LabelStyle);
}

// The text step of the printed page.
void PrintedTexts(DrawingSurface& page, const LabelSheet& sheet) {
    DrawSheetItemTexts(page, sheet, StockOf(sheet), PrintPageOptions(ZoomType(2)));
}

} // namespace

// Each test builds a sheet on one stock, changes the few fields it is about, draws it on a fresh
// RecordingSurface and reads the recorded operations back by kind and position. The tests share no
// state, so they can run singly and in any order. QtTest calls a slot ending in _data first and
// then runs its namesake once per row, with QFETCH finding the columns by name. Lengths are in
// units of 56.7 to the millimetre, and labels and items are counted from 0.
class RenderGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void calibrationCrossesAtEveryLabel_data();
    void calibrationCrossesAtEveryLabel();
    void calibrationCrossesStayOnThePaper();

    void cuttingLines_data();
    void cuttingLines();
    void cuttingLineCoordinates();

    void ruledLines_data();
    void ruledLines();
    void roundedFrameGeometry();

    void commercialOutlines_data();
    void commercialOutlines();
    void colourVariantsDifferOnlyInBandColour();
    void switchesOffDrawNoDecoration();
    void unknownStockDrawsOnlyTheClear();

    void itemTextsTrimmedByStock_data();
    void itemTextsTrimmedByStock();
    void itemTextPlacementAndFont();
    void itemTextStyleCodes();
    void onlyPrintFlagOneIsDrawn();
    void sixTwoFiftyPitch();
    void stateAfterRedraw();

    void grid_data();
    void grid();
    void gridIsDrawnLast();

    void printedPageOrder();
    void printJobStartsPerStock();
    void printCorrection();
    void printPenWidthsFollowZoomType_data();
    void printPenWidthsFollowZoomType();
    void printMarks();
    void printTextsTrimmedAndUnzoomed();
    void unknownStockPrintsNothing();
    void chosenLabelsDrawOnlyTheirTexts();
    void startPrintJobRestoresRoundedPosition();
    void printerFontStyle_data();
    void printerFontStyle();
    void printCommandConfirmation();
};

// The counts follow from the corner points. The face stock has 2 columns and 6 rows, so 3 x 7 = 21
// points, and 7 horizontal and 3 vertical lines when they run through. The spine stock has 1
// column and 12 rows, so 2 x 13 = 26 points, and 13 and 2 lines.
void RenderGeometryTest::cuttingLines_data() {
    QTest::addColumn<int>("stock");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("dots");
    QTest::addColumn<PenStyle>("style");

    // Crosses: two strokes per corner point, one of each direction.
    QTest::newRow("face crosses") << kGenericFace << 0 << 21 << 21 << 0 << PenStyle::Solid;
    // Type 1 puts a small filled square at each point and draws no line, so the two line counts
    // are 0.
    QTest::newRow("face dots") << kGenericFace << 1 << 0 << 0 << 21 << PenStyle::Solid;
    // Types 2 to 6 draw the same ten lines and differ just in the pen style.
    QTest::newRow("face solid") << kGenericFace << 2 << 7 << 3 << 0 << PenStyle::Solid;
    QTest::newRow("face dash") << kGenericFace << 3 << 7 << 3 << 0 << PenStyle::Dash;
    QTest::newRow("face dot") << kGenericFace << 4 << 7 << 3 << 0 << PenStyle::Dot;
    QTest::newRow("face dash-dot") << kGenericFace << 5 << 7 << 3 << 0 << PenStyle::DashDot;
    QTest::newRow("face dash-dot-dot") << kGenericFace << 6 << 7 << 3 << 0 << PenStyle::DashDotDot;
    QTest::newRow("spine crosses") << kGenericSpine << 0 << 26 << 26 << 0 << PenStyle::Solid;
    QTest::newRow("spine solid") << kGenericSpine << 2 << 13 << 2 << 0 << PenStyle::Solid;
    // For a row that draws nothing the style column is not used: there is no line to compare it
    // with, and the last check of the test expects the pen that was set beforehand.
    QTest::newRow("type out of range") << kGenericSpine << 7 << 0 << 0 << 0 << PenStyle::Solid;
    QTest::newRow("commercial stock") << kOP876Green << 2 << 0 << 0 << 0 << PenStyle::Solid;
}

void RenderGeometryTest::cuttingLines() {
    QFETCH(int, stock);
    QFETCH(int, type);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(int, dots);
    QFETCH(PenStyle, style);

    LabelSheet sheet = SheetWithoutTexts(stock);
    sheet.CuttingLineType = static_cast<int16_t>(type);
    RecordingSurface surface;
    surface.setPenStyle(PenStyle::Dash); // a type out of range leaves it
    // Draws this one step directly, so no Clear, frame or text gets into the counts.
    DrawSheetCuttingLines(surface, sheet, StockOf(sheet), PreviewPageOptions(Options(2)));

    int h = 0;
    int v = 0;
    for (const RecordedOp& op : surface.of(OpKind::Line)) {
        (IsHorizontal(op) ? h : v)++;
        // The surface started with a dashed pen, so a solid line here shows that the step chose
        // its style itself.
        QCOMPARE(op.penStyle, style);
        QCOMPARE(op.penWidth, 1);
    }
    QCOMPARE(h, horizontal);
    QCOMPARE(v, vertical);
    QCOMPARE(surface.count(OpKind::FilledRectangle), dots);
    // A step that draws has to leave a solid pen behind; one that draws nothing must not touch it.
    // Starting from Dash keeps the two outcomes apart, which starting from Solid would not.
    const bool drawsSomething = horizontal + vertical + dots > 0;
    QCOMPARE(surface.penStyle(), drawsSomething ? PenStyle::Solid : PenStyle::Dash);
}

// Pins the places and the order of the marks, where cuttingLines counts them. The order matters to
// the indices used below.
void RenderGeometryTest::cuttingLineCoordinates() {
    // Continuous lines on the spine stock at 100 %.
    LabelSheet spine = SheetWithoutTexts(kGenericSpine);
    spine.CuttingLineType = 2;
    RecordingSurface lines;
    DrawSheetCuttingLines(lines, spine, StockOf(spine), PreviewPageOptions(Options(2)));
    const auto ops = lines.of(OpKind::Line);
    // 13 horizontal lines come first, from top to bottom, then the 2 vertical ones from left to
    // right. The last horizontal one lies at 100 + 12 x 1134 = 13708, which is also where the
    // vertical ones end.
    QCOMPARE(ops.size(), size_t(15));
    for (int i = 0; i < 13; ++i)
        CompareBox(ops[i], 100, 100 + 1134.0 * i, 8434.9, 100 + 1134.0 * i);
    CompareBox(ops[13], 100, 100, 100, 13708);
    CompareBox(ops[14], 8434.9, 100, 8434.9, 13708);

    // Crosses on the face stock at 50 %: the first mark reaches the sheet's
    // corner; the last row lies at 15409.
    LabelSheet face = SheetWithoutTexts(kGenericFace);
    // Each arm is 100 long before zooming and shrinks with the page. The first point (100, 100)
    // becomes (50, 50) at 50 %, and its arms of 50 reach from 0 to 100. A point gives its vertical
    // stroke first and then its horizontal one, so marks[2] already belongs to the second point of
    // the top row.
    face.CuttingLineType = 0;
    RecordingSurface crosses;
    DrawSheetCuttingLines(crosses, face, StockOf(face), PreviewPageOptions(Options(0)));
    const auto marks = crosses.of(OpKind::Line);
    CompareBox(marks[0], 50, 0, 50, 100);
    CompareBox(marks[1], 0, 50, 100, 50);
    CompareBox(marks[2], 4465.9 / 2, 0, 4465.9 / 2, 100);
    CompareBox(marks.back(), (8831.8 - 100) / 2, 15409 / 2.0, (8831.8 + 100) / 2, 15409 / 2.0);

    // Dots: 5-twip squares below and to the right of the point, in the fore
    // colour.
    face.CuttingLineType = 1;
    // Points are taken row by row with three to a row, so squares[4] is the middle point of the
    // second row: x is 4465.9 and y is 100 + 2551.5 = 2651.5.
    RecordingSurface dots;
    dots.setForeColour(0x00336699);
    DrawSheetCuttingLines(dots, face, StockOf(face), PreviewPageOptions(Options(2)));
    const auto squares = dots.of(OpKind::FilledRectangle);
    CompareBox(squares[0], 100, 100, 105, 105);
    CompareBox(squares[4], 4465.9, 2651.5, 4470.9, 2656.5);
    for (const RecordedOp& op : squares)
        QCOMPARE(op.colour, 0x00336699);
}

// Types 0, 1 and 2 are square frames, thin, medium and thick, and types 3 to 5 the same with
// rounded corners. A frame lies inside its label by 50, 75 or 100. Spine label 0 spans 100 to
// 8434.9 across and 100 to 1234 down, so its thick frame runs from (200, 200) to (8334.9, 1134).
void RenderGeometryTest::ruledLines_data() {
    QTest::addColumn<int>("stock");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("zoomType");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<int>("arcs");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<QList<double>>("firstBox"); // zoomed

    QTest::newRow("spine thin 100%")
        << kGenericSpine << 0 << 2 << 12 << 0 << 1 << QList<double>{150, 150, 8384.9, 1184};
    // The pen follows the zoom as well as the type: a thick frame has width 4 at 100 % and 2 at 50
    // %. The box is the unzoomed one halved, so 200 becomes 100.
    QTest::newRow("spine thick 50%") << kGenericSpine << 2 << 0 << 12 << 0 << 2
                                     << QList<double>{100, 100, 8334.9 / 2, 1134 / 2.0};
    QTest::newRow("spine thick 100%")
        << kGenericSpine << 2 << 2 << 12 << 0 << 4 << QList<double>{200, 200, 8334.9, 1134};
    // The inset of 75 is applied before zooming, so the left edge is (100 + 75) x 0.75 = 131.25.
    QTest::newRow("spine medium 75%")
        << kGenericSpine << 1 << 1 << 12 << 0 << 1
        << QList<double>{175 * 0.75, 175 * 0.75, 8359.9 * 0.75, 1159 * 0.75};
    QTest::newRow("spine medium 200%")
        << kGenericSpine << 1 << 3 << 12 << 0 << 2 << QList<double>{350, 350, 8359.9 * 2, 1159 * 2};
    QTest::newRow("face thin 100%")
        << kGenericFace << 0 << 2 << 12 << 0 << 1 << QList<double>{150, 150, 4415.9, 2601.5};
    // A rounded frame has no Rectangle. Its four edges and four arcs give 12 x 4 = 48 of each, and
    // the empty firstBox tells the test to skip the box comparison.
    QTest::newRow("spine rounded thick 100%")
        << kGenericSpine << 5 << 2 << 0 << 48 << 4 << QList<double>{};
    QTest::newRow("spine rounded thin 50%")
        << kGenericSpine << 3 << 0 << 0 << 48 << 1 << QList<double>{};
    QTest::newRow("type out of range") << kGenericSpine << 6 << 2 << 0 << 0 << 1 << QList<double>{};
}

void RenderGeometryTest::ruledLines() {
    QFETCH(int, stock);
    QFETCH(int, type);
    QFETCH(int, zoomType);
    QFETCH(int, boxes);
    QFETCH(int, arcs);
    QFETCH(int, penWidth);
    QFETCH(QList<double>, firstBox);

    LabelSheet sheet = SheetWithoutTexts(stock);
    sheet.RuledLineLen = static_cast<int16_t>(type);
    // Here 1 switches the cutting lines off. Left on, their strokes would add to the Line count,
    // which has to match the arcs, and would bring in pens of their own.
    sheet.CuttingLine = 1;
    RecordingSurface surface;
    // Goes through the whole preview rather than the frame step, so the pen checked at the end is
    // the one a caller of RedrawSheet finds.
    RedrawSheet(surface, sheet, Options(zoomType));

    const auto rects = surface.of(OpKind::Rectangle);
    QCOMPARE(int(rects.size()), boxes);
    QCOMPARE(surface.count(OpKind::Arc), arcs);
    QCOMPARE(surface.count(OpKind::Line), arcs); // four edges per four corners
    // The Clear is left out because the pen has no part in it. With the texts switched off and the
    // cutting lines hidden, what remains are the frames.
    for (const RecordedOp& op : surface.ops) {
        if (op.kind != OpKind::Clear) {
            QCOMPARE(op.penWidth, penWidth);
            QCOMPARE(op.penStyle, PenStyle::Solid);
        }
    }
    if (!firstBox.isEmpty())
        CompareBox(rects.front(), firstBox[0], firstBox[1], firstBox[2], firstBox[3]);
    // A thick pen left in place would carry over to whatever is drawn next without setting its own
    // width.
    QCOMPARE(surface.penWidth(), 1);
    QCOMPARE(surface.penStyle(), PenStyle::Solid);
}

void RenderGeometryTest::roundedFrameGeometry() {
    // Type 5 on the spine stock: label 0's frame is inset by 100.
    LabelSheet sheet = SheetWithoutTexts(kGenericSpine);
    sheet.RuledLineLen = 5;
    RecordingSurface surface;
    // Calls the frame step by itself with 12 labels at a factor of 1, so the indices start at
    // label 0 without a Clear in front.
    DrawRuledLines(surface, StockCatalogue()[kGenericSpine], 12, 5, 1.0, ZoomType(2));
    const auto lines = surface.of(OpKind::Line);
    // The frame runs from (200, 200) to (8334.9, 1134) and its corners have a radius of 200. Each
    // edge therefore stops 200 short of both corners: across from 400 to 8134.9, down from 400 to
    // 934. The order is top, bottom, left, right.
    CompareBox(lines[0], 400, 200, 8134.9, 200);   // top
    CompareBox(lines[1], 400, 1134, 8134.9, 1134); // bottom
    CompareBox(lines[2], 200, 400, 200, 934);      // left
    CompareBox(lines[3], 8334.9, 400, 8334.9, 934);
    const auto arcs = surface.of(OpKind::Arc);
    // Each row holds the centre, the radius and the start and end angle in radians, for the upper
    // left, upper right, lower left and lower right corner. Angles run anticlockwise from the
    // right, so the upper right corner goes from 0 to 1.57.
    const double expected[4][5] = {{400, 400, 200, 1.57, 3.14},
                                   {8134.9, 400, 200, 0, 1.57},
                                   {400, 934, 200, 3.14, 4.71},
                                   {8134.9, 934, 200, 4.71, 6.28}};
    for (int i = 0; i < 4; ++i) {
        // The tolerance would accept pi / 2, about 1.5708, in place of 1.57, as the two are less
        // than 0.001 apart.
        for (int j = 0; j < 5; ++j)
            COMPARE_NEAR(arcs[i].v[j], expected[i][j]);
    }
    // The corners keep their two-decimal angles, not multiples of pi / 2.
    QVERIFY(arcs[0].v[3] != std::numbers::pi / 2);

    // Commercial stocks have no ruled lines, whatever the type.
    RecordingSurface commercial;
    DrawRuledLines(commercial, StockCatalogue()[kGB1976], 14, 5, 1.0, ZoomType(2));
    QCOMPARE(commercial.ops.size(), size_t(0));
}

// The rows cover each of the four zoom types and stocks with two, five and no colour bands. For
// the stocks without bands the colour column is a filler that the test does not read.
void RenderGeometryTest::commercialOutlines_data() {
    QTest::addColumn<int>("stock");
    QTest::addColumn<int>("zoomType");
    QTest::addColumn<int>("bands");
    QTest::addColumn<int>("bandColour");
    QTest::addColumn<int>("labels");

    QTest::newRow("OP876 blue 50%") << kOP876Blue << 0 << 2 << kBandBlue << 11;
    QTest::newRow("OP876 green 200%") << kOP876Green << 3 << 2 << kBandGreen << 11;
    QTest::newRow("OP877 blue 100%") << kOP877Blue << 2 << 5 << kBandBlue << 8;
    QTest::newRow("GB1976 75%") << kGB1976 << 1 << 0 << 0 << 14;
    QTest::newRow("Kokuyo 7674 100%") << kKokuyo7674 << 2 << 0 << 0 << 16;
}

void RenderGeometryTest::commercialOutlines() {
    QFETCH(int, stock);
    QFETCH(int, zoomType);
    QFETCH(int, bands);
    QFETCH(int, bandColour);
    QFETCH(int, labels);

    // The expected values are taken from the catalogue unzoomed and multiplied here, so the test
    // checks scaling, order and corner shape, not the catalogue's own measurements.
    const double z = ZoomFactorOf(ZoomType(zoomType));
    LabelSheet sheet = SheetWithoutTexts(stock);
    // The cutting lines are not switched off either. The exact count of operations below would
    // show a frame or cutting mark that got in.
    sheet.RuledLineLen = 2; // no effect on commercial stocks
    RecordingSurface surface;
    RedrawSheet(surface, sheet, Options(zoomType));

    // Clear, the bands, then per label four edges and four arcs.
    QCOMPARE(int(surface.ops.size()), 1 + bands + labels * 8);
    QCOMPARE(surface.ops[0].kind, OpKind::Clear);
    for (int b = 0; b < bands; ++b) {
        QCOMPARE(surface.ops[1 + b].kind, OpKind::FilledRectangle);
        // The bands come straight after the Clear and before the first outline, so the outlines
        // lie on top of them.
        QCOMPARE(surface.ops[1 + b].colour, bandColour);
    }
    const LabelStock& s = StockCatalogue()[stock];
    // The index of a band is the same here as in the drawing, which means the bands have to be
    // drawn in the order in which ColourBands lists them.
    const auto rects = ColourBands(s);
    for (int b = 0; b < bands; ++b)
        CompareBox(surface.ops[1 + b], rects[b].left * z, rects[b].top * z, rects[b].right * z,
                   rects[b].bottom * z);

    const OpKind pattern[8] = {OpKind::Line, OpKind::Line, OpKind::Line, OpKind::Line,
                               OpKind::Arc,  OpKind::Arc,  OpKind::Arc,  OpKind::Arc};
    for (int k = 0; k < labels; ++k) {
        const RectD r = LabelRect(s, k);
        // Each label takes eight operations after the Clear and the bands. On an OP876 stock with
        // its 2 bands, label 2 begins at 1 + 2 + 16 = 19.
        const int first = 1 + bands + 8 * k;
        for (int j = 0; j < 8; ++j) {
            QCOMPARE(surface.ops[first + j].kind, pattern[j]);
            QCOMPARE(surface.ops[first + j].penWidth, 1);
        }
        // Unlike a ruled frame the outline lies on the label's border itself. Only the corner
        // radius of 200 is taken off, at both ends of the top edge.
        CompareBox(surface.ops[first], (r.left + 200) * z, r.top * z, (r.right - 200) * z,
                   r.top * z);
        CompareBox(surface.ops[first + 3], r.right * z, (r.top + 200) * z, r.right * z,
                   (r.bottom - 200) * z);
        // The lower right arc is the last of the eight. Its centre and radius are zoomed, its
        // angles are not.
        const RecordedOp& lowerRight = surface.ops[first + 7];
        COMPARE_NEAR(lowerRight.v[0], (r.right - 200) * z);
        COMPARE_NEAR(lowerRight.v[1], (r.bottom - 200) * z);
        COMPARE_NEAR(lowerRight.v[2], 200 * z);
        COMPARE_NEAR(lowerRight.v[3], 4.71);
        COMPARE_NEAR(lowerRight.v[4], 6.28);
    }
}

// Compares two complete previews, texts and grid included, operation by operation. Any difference
// other than the colour of a band fails.
void RenderGeometryTest::colourVariantsDifferOnlyInBandColour() {
    RecordingSurface green;
    RecordingSurface red;
    RedrawSheet(green, SheetOnStock(kOP876Green), Options(1, 1));
    RedrawSheet(red, SheetOnStock(kOP876Red), Options(1, 1));
    // Equal sizes are needed before the loop, which uses one index for both surfaces.
    QCOMPARE(green.ops.size(), red.ops.size());
    int differing = 0;
    for (size_t i = 0; i < green.ops.size(); ++i) {
        const RecordedOp& g = green.ops[i];
        const RecordedOp& r = red.ops[i];
        QCOMPARE(g.kind, r.kind);
        // An exact comparison is right here: both values come from the same calculation with the
        // same inputs.
        QCOMPARE(g.v, r.v);
        QCOMPARE(g.text, r.text);
        if (g.colour != r.colour) {
            QCOMPARE(g.kind, OpKind::FilledRectangle);
            QCOMPARE(g.colour, kBandGreen);
            QCOMPARE(r.colour, kBandRed);
            ++differing;
        }
    }
    // One difference for each of the two bands. Without this count two sheets of the same colour
    // would pass as well.
    QCOMPARE(differing, 2);
}

// On the commercial stocks the two switches also take away the outlines and the colour bands, so
// the checks are the same for the five stocks.
void RenderGeometryTest::switchesOffDrawNoDecoration() {
    for (int stock : {kGenericSpine, kGenericFace, kOP876Green, kOP877Blue, kGB1977}) {
        LabelSheet sheet = SheetOnStock(stock);
        // The value 1 means hidden for both switches.
        sheet.RuledLine = 1;
        sheet.CuttingLine = 1;
        RecordingSurface surface;
        RedrawSheet(surface, sheet, Options(2));
        QCOMPARE(surface.count(OpKind::Line), 0);
        QCOMPARE(surface.count(OpKind::Arc), 0);
        QCOMPARE(surface.count(OpKind::Rectangle), 0);
        QCOMPARE(surface.count(OpKind::FilledRectangle), 0);
        // Texts do not depend on the switches. The fixture prints each item, so the spine stock
        // gives 12 x 10 = 120 texts.
        QCOMPARE(surface.count(OpKind::Text), sheet.LabelCount * kItemCount);
    }
}

void RenderGeometryTest::unknownStockDrawsOnlyTheClear() {
    LabelSheet sheet = SheetOnStock(kOP876Green);
    // One blank fewer before "(": no longer a catalogue name.
    sheet.LabelStyle = sheet.LabelStyle.replace(QStringLiteral("   ("), QStringLiteral("  ("));
    // Makes sure the changed name really is unknown; otherwise the rest would test an ordinary
    // sheet. Names are matched blank for blank.
    QVERIFY(!FindStock(sheet.LabelStyle));
    RecordingSurface surface;
    // The grid is switched on, so this also shows that no grid is drawn when the paper size is not
    // known.
    RedrawSheet(surface, sheet, Options(2, 1));
    QCOMPARE(surface.ops.size(), size_t(1));
    QCOMPARE(surface.ops[0].kind, OpKind::Clear);
}

void RenderGeometryTest::itemTextsTrimmedByStock_data() {
    QTest::addColumn<int>("stock");
    QTest::addColumn<bool>("trimmed");
    // Indexed by the stock's place in the catalogue: 0 to 7, 10 and 11 trim their texts in the
    // preview, 8, 9 and 12 to 17 keep the blanks. A new stock needs its entry at the same place,
    // because an entry left out counts as false.
    const bool trims[kStockCount] = {true,  true, true, true,  true,  true,  true,  true,  false,
                                     false, true, true, false, false, false, false, false, false};
    for (int i = 0; i < kStockCount; ++i)
        QTest::addRow("stock %d", i) << i << trims[i];
}

void RenderGeometryTest::itemTextsTrimmedByStock() {
    QFETCH(int, stock);
    QFETCH(bool, trimmed);
    LabelSheet sheet = SheetOnStock(stock);
    PrintOnlyFirstItems(sheet, {0});
    // The two leading blanks are what tells the cases apart. set stores the text in the form
    // FixedText gives, so the untrimmed case is compared with that form.
    sheet.Texts[0].set(0, QStringLiteral("  ＡＢＣ"));
    RecordingSurface surface;
    RedrawSheet(surface, sheet, Options(2));
    const auto texts = surface.of(OpKind::Text);
    QCOMPARE(texts.size(), size_t(1));
    // Either way the text starts at the item's origin; the untrimmed text
    // carries its blanks, which indent it.
    QCOMPARE(texts[0].text,
             trimmed ? QStringLiteral("ＡＢＣ") : FixedText(QStringLiteral("  ＡＢＣ")));
}

void RenderGeometryTest::itemTextPlacementAndFont() {
    // Label 3 of GB1977 sits in the right-hand column of the second row.
    LabelSheet sheet = SheetOnStock(kGB1977);
    // The empty list switches off each item, so the one switched on next is the single text on the
    // page.
    PrintOnlyFirstItems(sheet, {});
    sheet.Attributes[3].PrintFlag[4] = 1;
    sheet.Attributes[3].FontName[4] = QStringLiteral("ＭＳ 明朝");
    sheet.Attributes[3].FontSize[4] = 12;
    sheet.Attributes[3].FontStyle[4] = kStyleBold;
    sheet.Attributes[3].FontColor[4] = 0x000000FF;
    sheet.Attributes[3].LeftLineStartPoi[4] = 5.5f;
    sheet.Attributes[3].UpperLineStartPoi[4] = 18;

    for (int zoomType = 0; zoomType < 4; ++zoomType) {
        const double z = ZoomFactorOf(ZoomType(zoomType));
        RecordingSurface surface;
        RedrawSheet(surface, sheet, Options(zoomType));
        const auto texts = surface.of(OpKind::Text);
        QCOMPARE(texts.size(), size_t(1));
        const RecordedOp& t = texts[0];
        // The place is the first label's origin, plus one column or row pitch, plus the item's
        // offset in millimetres. Across that is 1440.18 + 4751.46 + 311.85 = 6503.49, and the sum
        // is zoomed as a whole, giving 3251.745 at 50 %.
        COMPARE_NEAR(t.v[0], (1440.18 + 4751.46 + 5.5 * 56.7) * z);
        COMPARE_NEAR(t.v[1], (1678.32 + 2642.22 + 18 * 56.7) * z);
        QCOMPARE(t.fontName, QStringLiteral("ＭＳ 明朝"));
        // The font size scales with the page: 12 becomes 6 at 50 % and 24 at 200 %.
        COMPARE_NEAR(t.fontSize, 12 * z);
        QVERIFY(t.bold);
        QVERIFY(!t.italic);
        QCOMPARE(t.colour, 0x000000FF);
        QCOMPARE(t.text, FixedText(QStringLiteral("項目3-4"))); // GB stocks keep the blanks
    }
}

void RenderGeometryTest::itemTextStyleCodes() {
    // Codes 0-3 set both flags; any other code leaves them, and they were
    // reset after the previous item.
    LabelSheet sheet = SheetOnStock(kGenericSpine);
    PrintOnlyFirstItems(sheet, {});
    // The order matters. Code 9 follows code 3, so if the flags were not reset after an item, the
    // second text would come out bold and italic. Code 1 is italic and code 2 is bold.
    const int16_t codes[] = {3, 9, 1, 2, 0, -1};
    const bool bold[] = {true, false, false, true, false, false};
    const bool italic[] = {true, false, true, false, false, false};
    for (int i = 0; i < 6; ++i) {
        sheet.Attributes[0].PrintFlag[i] = 1;
        sheet.Attributes[0].FontStyle[i] = codes[i];
    }
    RecordingSurface surface;
    RedrawSheet(surface, sheet, Options(2));
    const auto texts = surface.of(OpKind::Text);
    QCOMPARE(texts.size(), size_t(6));
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(texts[i].bold, bold[i]);
        QCOMPARE(texts[i].italic, italic[i]);
    }
}

void RenderGeometryTest::onlyPrintFlagOneIsDrawn() {
    LabelSheet sheet = SheetOnStock(kKokuyo7674);
    // None of 0, 2 and -1 counts as printing, so the first drawn text is item 3 of label 0.
    sheet.Attributes[0].PrintFlag[0] = 0;
    sheet.Attributes[0].PrintFlag[1] = 2;
    sheet.Attributes[0].PrintFlag[2] = -1;
    // Labels behind the stock's count keep their items but are not drawn.
    sheet.Attributes[20].PrintFlag.fill(1);
    RecordingSurface surface;
    RedrawSheet(surface, sheet, Options(2));
    const auto texts = surface.of(OpKind::Text);
    // 16 labels of 10 items less the three switched off make 157. Had label 20 been drawn, the
    // count and the last text would both be wrong.
    QCOMPARE(int(texts.size()), 16 * kItemCount - 3);
    QCOMPARE(texts[0].text, FixedText(QStringLiteral("項目0-3")));
    QCOMPARE(texts.back().text, FixedText(QStringLiteral("項目15-9")));
}

// This stock's row pitch is larger than its label height, so a place computed from the height
// would be right for label 0 and wrong from label 1 on.
void RenderGeometryTest::sixTwoFiftyPitch() {
    LabelSheet sheet = SheetOnStock(kKokuyo6250);
    PrintOnlyFirstItems(sheet, {3});
    // With both offsets at 0 the text lies exactly on the label's origin, and its place is the
    // origin of label 3 itself.
    sheet.Attributes[3].UpperLineStartPoi[0] = 0;
    sheet.Attributes[3].LeftLineStartPoi[0] = 0;
    RecordingSurface surface;
    RedrawSheet(surface, sheet, Options(2));
    const auto texts = surface.of(OpKind::Text);
    COMPARE_NEAR(texts[0].v[0], 1757.7);
    COMPARE_NEAR(texts[0].v[1], 5443.2); // 1360.8 + 3 x 1360.8, not 3 x 1134
    // The outlines keep the label height of 1134 on the wider pitch.
    const auto lines = surface.of(OpKind::Line);
    // Four edges per label make index 13 the bottom edge of label 3. It lies at 5443.2 + 1134 =
    // 6577.2 and stops 200 short of each side for the corners.
    CompareBox(lines[3 * 4 + 1], 1957.7, 5443.2 + 1134, 1757.7 + 8391.6 - 200, 5443.2 + 1134);
}

// The surface must be handed back in a neutral state, so that a second redraw does not start with
// leftovers of the first.
void RenderGeometryTest::stateAfterRedraw() {
    LabelSheet sheet = SheetOnStock(kGenericFace);
    sheet.RuledLineLen = 2;
    sheet.CuttingLineType = 5;
    // Colours and styles the very last item to be drawn, item 9 of label 11. No later item could
    // hide a setting that is not put back.
    sheet.Attributes[11].FontColor[9] = 0x00FF0000;
    sheet.Attributes[11].FontStyle[9] = kStyleBoldItalic;
    RecordingSurface surface;
    // Any colour other than black will do. It shows that the frames do not set a colour, and that
    // the 0 found at the end was set by the redraw.
    surface.setForeColour(0x00ABCDEF);
    RedrawSheet(surface, sheet, Options(3, 1));
    QCOMPARE(surface.penWidth(), 1);
    QCOMPARE(surface.penStyle(), PenStyle::Solid);
    QCOMPARE(surface.foreColour(), 0);
    QVERIFY(!surface.bold());
    QVERIFY(!surface.italic());
    // Lines drawn before the first text use the fore colour they found.
    QCOMPARE(surface.of(OpKind::Rectangle).front().colour, 0x00ABCDEF);
    QCOMPARE(surface.of(OpKind::Text).back().colour, 0x00FF0000);
}

// The first line lies one spacing in from the edge, not on it. At 10 mm on A4 the columns run from
// 567 to 21 x 567 = 11907.
void RenderGeometryTest::grid_data() {
    QTest::addColumn<int>("stock");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("spacingMm");
    QTest::addColumn<int>("zoomType");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<double>("firstPosition"); // zoomed
    QTest::addColumn<double>("lastVertical");  // zoomed

    QTest::newRow("A4 10 mm") << kGenericSpine << 1 << 10 << 2 << 21 << 29 << 567.0 << 11907.0;
    QTest::newRow("A4 10 mm 200%") << kGB1977 << 1 << 10 << 3 << 21 << 29 << 1134.0 << 23814.0;
    QTest::newRow("A4 100 mm") << kGenericFace << 1 << 100 << 2 << 2 << 2 << 5670.0 << 11340.0;
    // Positions are zoomed: 18 columns of 10 mm at 50 % end at 18 x 283.5 = 5103.
    QTest::newRow("B5 10 mm 50%") << kOP876Green << 1 << 10 << 0 << 18 << 25 << 283.5 << 5103.0;
    // Single-precision accumulation: 2 mm steps on A4 give 104 columns,
    // where exact steps would give 105; 3 mm steps give 70, not 69.
    QTest::newRow("A4 2 mm") << kGenericSpine << 1 << 2 << 2 << 104 << 148 << 113.4 << 11793.6;
    // The last line is the 70th, at 70 x 170.1 = 11907.
    QTest::newRow("A4 3 mm") << kGenericSpine << 1 << 3 << 2 << 70 << 99 << 170.1 << 11907.0;
    // Adding a step of 0, or a negative one, would never carry a position past the far edge of the
    // sheet, so these values have to draw nothing.
    QTest::newRow("spacing 0") << kGenericSpine << 1 << 0 << 2 << 0 << 0 << 0.0 << 0.0;
    QTest::newRow("negative spacing") << kGenericSpine << 1 << -5 << 2 << 0 << 0 << 0.0 << 0.0;
    // The first line would already lie far outside the paper. In these units the step is also
    // larger than an int can hold.
    QTest::newRow("huge spacing") << kGenericSpine << 1 << 2000000000 << 2 << 0 << 0 << 0.0 << 0.0;
    QTest::newRow("hidden") << kGenericSpine << 0 << 10 << 2 << 0 << 0 << 0.0 << 0.0;
    // The flag has to be exactly 1; another value that is not 0 does not show the grid.
    QTest::newRow("shown value 2") << kGenericSpine << 2 << 10 << 2 << 0 << 0 << 0.0 << 0.0;
}

void RenderGeometryTest::grid() {
    QFETCH(int, stock);
    QFETCH(int, shown);
    QFETCH(int, spacingMm);
    QFETCH(int, zoomType);
    QFETCH(int, vertical);
    QFETCH(int, horizontal);
    QFETCH(double, firstPosition);
    QFETCH(double, lastVertical);

    const double z = ZoomFactorOf(ZoomType(zoomType));
    const LabelStock& s = StockCatalogue()[stock];
    RecordingSurface surface;
    RedrawSheet(surface, SheetWithoutTexts(stock), Options(zoomType, shown, spacingMm));
    std::vector<RecordedOp> columns;
    std::vector<RecordedOp> rows;
    // Grid lines are recorded as ColouredLine, so the frames and cutting lines drawn in the same
    // redraw do not get into the counts. They carry the colour set in Options.
    for (const RecordedOp& op : surface.of(OpKind::ColouredLine)) {
        QCOMPARE(op.colour, 0x00123456);
        QCOMPARE(op.penWidth, 1);
        QCOMPARE(op.penStyle, PenStyle::Solid);
        (IsHorizontal(op) ? rows : columns).push_back(op);
    }
    QCOMPARE(int(columns.size()), vertical);
    QCOMPARE(int(rows.size()), horizontal);
    // Without lines there is no front or back to look at, and calling them on an empty vector is
    // undefined.
    if (vertical == 0)
        return;
    // Columns run over the whole height of the sheet and rows over its whole width, ignoring
    // margins and labels. The spacing is the same both ways, so one expected position serves for
    // both.
    CompareBox(columns.front(), firstPosition, 0, firstPosition, s.sheetHeight * z);
    CompareBox(rows.front(), 0, firstPosition, s.sheetWidth * z, firstPosition);
    // Checks the far end, where the error of repeated adding is largest.
    COMPARE_NEAR(columns.back().v[0], lastVertical);
}

void RenderGeometryTest::gridIsDrawnLast() {
    RecordingSurface surface;
    RedrawSheet(surface, SheetOnStock(kGenericFace), Options(2, 1));
    const auto& ops = surface.ops;
    const auto firstGrid = std::find_if(
        ops.begin(), ops.end(), [](const RecordedOp& o) { return o.kind == OpKind::ColouredLine; });
    // Needed before the next check: over an empty range all_of is true, so a redraw without any
    // grid would pass.
    QVERIFY(firstGrid != ops.end());
    QVERIFY(std::all_of(firstGrid, ops.end(),
                        [](const RecordedOp& o) { return o.kind == OpKind::ColouredLine; }));
    // Frames, then cutting marks, then texts.
    QCOMPARE(ops[1].kind, OpKind::Rectangle);
    // Index 0 is the Clear and 1 to 12 are the twelve frames. The sheet keeps the fixture's
    // cutting type, which gives 21 dots at 13 to 33, so the texts begin at 34.
    QCOMPARE(ops[13].kind, OpKind::FilledRectangle);
    QCOMPARE(ops[13 + 21].kind, OpKind::Text);
}

// Prints through PrintSheet instead of calling the drawing steps, so the page examined is the one
// a printer would be handed.
void RenderGeometryTest::printedPageOrder() {
    // A generic stock with both switches on: frames, cutting lines, texts,
    // each step opened by the job-start step's empty line.
    LabelSheet sheet = SheetOnStock(kGenericSpine);
    sheet.CuttingLineType = 2;
    PageKeeper printer;
    QCOMPARE(printer.PrintSheet(sheet, ZoomType(2)), PrintResult::Printed);
    const RecordingSurface& page = printer.page;
    const auto& ops = page.ops;
    // 150 operations in three blocks: frames at 1 to 12, cutting lines at 14 to 28 and texts at 30
    // to 149. The empty lines that open them are at 0, 13 and 29.
    QCOMPARE(int(ops.size()), 1 + 12 + 1 + 15 + 1 + 120);
    QCOMPARE(ops[0].kind, OpKind::Text);
    QVERIFY(ops[0].text.isEmpty());
    CompareBox(ops[1], 150, 150, 8384.9, 1184);
    QCOMPARE(ops[13].kind, OpKind::Text);
    QVERIFY(ops[13].text.isEmpty());
    CompareBox(ops[14], 100, 100, 8434.9, 100);
    CompareBox(ops[28], 8434.9, 100, 8434.9, 13708);
    QCOMPARE(ops[29].kind, OpKind::Text);
    QVERIFY(ops[29].text.isEmpty());
    // Compared without FixedText, because texts are trimmed on paper.
    QCOMPARE(ops[30].text, QStringLiteral("項目0-0"));
    // Lines in black, the printer's colour at that moment.
    for (int i = 1; i < 29; ++i)
        QCOMPARE(ops[i].colour, 0);
    // No label outlines, bands or grid on paper.
    QCOMPARE(page.count(OpKind::Arc), 0);
    QCOMPARE(page.count(OpKind::ColouredLine), 0);
    QCOMPARE(page.count(OpKind::Clear), 0);

    // A commercial stock with both switches on prints texts only.
    PageKeeper commercialPrinter;
    QCOMPARE(commercialPrinter.PrintSheet(SheetOnStock(kGB1977), ZoomType(2)),
             PrintResult::Printed);
    const RecordingSurface& commercial = commercialPrinter.page;
    // One empty line and 10 labels of 10 items. There is no second or third empty line, as the
    // steps for frames and cutting lines do not draw on this stock.
    QCOMPARE(int(commercial.ops.size()), 1 + 100);
    QCOMPARE(commercial.count(OpKind::Text), 101);
}

void RenderGeometryTest::printJobStartsPerStock() {
    // The OP876 stocks begin directly with the first item.
    for (int stock = 0; stock < kStockCount; ++stock) {
        RecordingSurface page;
        PrintedTexts(page, SheetOnStock(stock));
        // The OP876 stocks are numbers 2 to 4 of the catalogue. Putting a stock in front of them
        // would shift this range.
        const bool startsJob = stock < 2 || stock > 4;
        QCOMPARE(page.ops.front().text.isEmpty(), startsJob);
    }
}

// Prints the same sheet with and without a correction and compares the two text by text, so the
// result does not depend on where an item lies.
void RenderGeometryTest::printCorrection() {
    // GB1977 moves every item by (+3, -2) mm on paper; the generic stock and
    // the preview do not move.
    for (int stock : {kGB1977, kOP876Green, kGenericFace}) {
        LabelSheet plain = SheetOnStock(stock);
        LabelSheet corrected = plain;
        corrected.PosCorrectX = 3;
        corrected.PosCorrectY = -2;
        RecordingSurface a;
        RecordingSurface b;
        PrintedTexts(a, plain);
        PrintedTexts(b, corrected);
        // 3 x 56.7 = 170.1 to the right and 2 x 56.7 = 113.4 upwards, as y grows downwards.
        const double dx = stock == kGenericFace ? 0 : 170.1;
        const double dy = stock == kGenericFace ? 0 : -113.4;
        const auto ta = a.of(OpKind::Text);
        const auto tb = b.of(OpKind::Text);
        QCOMPARE(ta.size(), tb.size());
        for (size_t i = 0; i < ta.size(); ++i) {
            if (ta[i].text.isEmpty())
                continue; // the job-start step
            COMPARE_NEAR(tb[i].v[0] - ta[i].v[0], dx);
            COMPARE_NEAR(tb[i].v[1] - ta[i].v[1], dy);
        }

        // The printed place is the preview's at 100 %, whatever zoom it shows.
        RecordingSurface preview;
        // Uses the corrected sheet but is compared with the print of the uncorrected one, which
        // shows that the preview ignores the correction.
        RedrawSheet(preview, corrected, Options(0));
        const auto tp = preview.of(OpKind::Text);
        // The number of empty lines at the start of the print, which the preview does not have: 1
        // for GB1977 and the face stock, 0 for the OP876 stock. Skipping them lines up the first
        // items of both.
        const size_t offset = ta.size() - tp.size();
        // The preview is at 50 %, so twice its position is the place on paper.
        COMPARE_NEAR(ta[offset].v[0], tp[0].v[0] * 2);
        COMPARE_NEAR(ta[offset].v[1], tp[0].v[1] * 2);
    }
}

// The widths are those the preview uses at the same zoom, for instance 4 for a thick frame at 100
// % and 2 at 50 %. The zoom type reaches the printer through the pen and not through the
// coordinates.
void RenderGeometryTest::printPenWidthsFollowZoomType_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("zoomType");
    QTest::addColumn<int>("width");
    QTest::newRow("medium at 75%") << 1 << 1 << 1;
    QTest::newRow("medium at 200%") << 1 << 3 << 2;
    QTest::newRow("thick at 50%") << 2 << 0 << 2;
    QTest::newRow("thick at 100%") << 2 << 2 << 4;
    QTest::newRow("thin rounded at 200%") << 3 << 3 << 1;
    QTest::newRow("thick rounded at 75%") << 5 << 1 << 2;
}

void RenderGeometryTest::printPenWidthsFollowZoomType() {
    QFETCH(int, type);
    QFETCH(int, zoomType);
    QFETCH(int, width);
    LabelSheet sheet = SheetOnStock(kGenericFace);
    sheet.RuledLineLen = static_cast<int16_t>(type);
    RecordingSurface page;
    DrawSheetDecoration(page, sheet, StockOf(sheet), PrintPageOptions(ZoomType(zoomType)));
    int drawn = 0;
    for (const RecordedOp& op : page.ops) {
        // The empty line that opens the step is a text and has no frame's pen.
        if (op.kind == OpKind::Text)
            continue;
        QCOMPARE(op.penWidth, width);
        ++drawn;
    }
    // One rectangle for each of the 12 labels, or four edges and four arcs each for the rounded
    // types, 96 in all.
    QCOMPARE(drawn, type < 3 ? 12 : 12 * 8);
    // Coordinates are never zoomed on paper.
    if (type < 3) {
        // The inset for medium or thick; the rows above have no thin square frame. Label 0 spans
        // (100, 100) to (4465.9, 2651.5), so a medium frame begins at 175 whichever zoom type is
        // passed.
        const double d = type == 1 ? 75 : 100;
        CompareBox(page.of(OpKind::Rectangle).front(), 100 + d, 100 + d, 4465.9 - d, 2651.5 - d);
    }
}

void RenderGeometryTest::printMarks() {
    LabelSheet spine = SheetOnStock(kGenericSpine);
    spine.RuledLine = 1;
    spine.CuttingLineType = 0;
    RecordingSurface crosses;
    DrawSheetCuttingLines(crosses, spine, StockOf(spine), PrintPageOptions(ZoomType(2)));
    QCOMPARE(crosses.count(OpKind::Line), 26 * 2); // 13 rows, two points each
    // The last stroke is the horizontal one of the last point, with arms of 100 at full size.
    CompareBox(crosses.of(OpKind::Line).back(), 8434.9 - 100, 13708, 8434.9 + 100, 13708);

    LabelSheet face = SheetOnStock(kGenericFace);
    face.CuttingLineType = 1;
    RecordingSurface dots;
    DrawSheetCuttingLines(dots, face, StockOf(face), PrintPageOptions(ZoomType(2)));
    // The squares are counted apart from the lines because the fixture's ruled lines are still on;
    // a step that drew more than its dots would show up as a Line or a wrong count.
    QCOMPARE(dots.count(OpKind::FilledRectangle), 21);
    QCOMPARE(dots.count(OpKind::Line), 0);
}

// On paper blanks are removed at both ends and sizes are taken as they are, 10.5 included.
void RenderGeometryTest::printTextsTrimmedAndUnzoomed() {
    LabelSheet sheet = SheetOnStock(kKokuyo7674);
    PrintOnlyFirstItems(sheet, {0, 1});
    sheet.Texts[0].set(0, QStringLiteral("  ＡＢＣ  "));
    sheet.Texts[1].set(0, QStringLiteral("          "));
    sheet.Attributes[0].FontSize[0] = 10.5f;
    RecordingSurface page;
    PrintedTexts(page, sheet);
    const auto texts = page.of(OpKind::Text);
    // The empty line that starts the job comes first, so the two items are at index 1 and 2. The
    // blank one still gives an operation instead of being left out.
    QCOMPARE(texts.size(), size_t(3));
    QCOMPARE(texts[1].text, QStringLiteral("ＡＢＣ"));
    QCOMPARE(texts[1].fontSize, 10.5);
    QVERIFY(texts[2].text.isEmpty()); // an all-blank text prints an empty line
    // The stored text is not changed.
    QCOMPARE(sheet.Texts[0].text[0], FixedText(QStringLiteral("  ＡＢＣ  ")));
}

void RenderGeometryTest::unknownStockPrintsNothing() {
    LabelSheet sheet = SheetOnStock(kGenericSpine);
    // One blank at the end is enough for the name not to be found.
    sheet.LabelStyle += QLatin1Char(' ');
    PageKeeper printer;
    QCOMPARE(printer.PrintSheet(sheet, ZoomType(2)), PrintResult::NothingToPrint);
    // The printer is not called at all, rather than being sent an empty page.
    QCOMPARE(printer.sends, 0);
}

void RenderGeometryTest::chosenLabelsDrawOnlyTheirTexts() {
    // Labels 1 and 3 of the spine stock chosen: their texts, and every line
    // and job-start step of the whole page.
    LabelSheet sheet = SheetOnStock(kGenericSpine);
    sheet.CuttingLineType = 2;
    SheetPageOptions chosen = PrintPageOptions(ZoomType(2));
    // The print options start with the labels chosen, so the set has to be emptied before picking
    // two of them.
    chosen.textLabels.reset();
    chosen.textLabels.set(1);
    chosen.textLabels.set(3);
    RecordingSurface all;
    RecordingSurface some;
    DrawSheetPage(all, sheet, StockOf(sheet), PrintPageOptions(ZoomType(2)));
    DrawSheetPage(some, sheet, StockOf(sheet), chosen);
    // Frames and lines are compared with a full page, not with fixed numbers, so this stays right
    // if the way they are drawn changes.
    QCOMPARE(some.count(OpKind::Rectangle), all.count(OpKind::Rectangle));
    QCOMPARE(some.count(OpKind::Line), all.count(OpKind::Line));
    std::vector<QString> texts;
    // Separates the item texts from the empty lines, which do not depend on the choice of labels.
    // The fixture's item texts are not empty, so none is lost here.
    for (const RecordedOp& op : some.of(OpKind::Text)) {
        if (!op.text.isEmpty())
            texts.push_back(op.text);
    }
    QCOMPARE(int(texts.size()), 2 * kItemCount);
    QCOMPARE(texts.front(), QStringLiteral("項目1-0"));
    QCOMPARE(texts.back(), QStringLiteral("項目3-9"));
    QCOMPARE(some.count(OpKind::Text) - int(texts.size()), 3); // the job-start steps
}

// The job start is a single empty text at the current position. It is recorded at 10.4 as it
// stands, and afterwards the position is whole: 10.4 becomes 10 and 20.6 becomes 21.
void RenderGeometryTest::startPrintJobRestoresRoundedPosition() {
    RecordingSurface page;
    page.setFont(QStringLiteral("ＭＳ Ｐゴシック"), 12, false, false);
    page.setTextPosition(10.4, 20.6);
    StartPrintJob(page);
    QCOMPARE(page.ops.size(), size_t(1));
    QCOMPARE(page.ops[0].v[0], 10.4);
    QCOMPARE(page.textX(), 10.0);
    QCOMPARE(page.textY(), 21.0);
}

// Codes 0 to 3 set both flags, whatever they were before. Another code leaves both alone, which is
// why the last row expects the starting values.
void RenderGeometryTest::printerFontStyle_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    // Starting from bold on and italic off.
    QTest::newRow("regular") << 0 << false << false;
    QTest::newRow("italic") << 1 << false << true;
    QTest::newRow("bold") << 2 << true << false;
    QTest::newRow("bold italic") << 3 << true << true;
    QTest::newRow("other") << 4 << true << false;
}

void RenderGeometryTest::printerFontStyle() {
    QFETCH(int, code);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    TextFont font;
    // Bold has to be on at the start: code 0 must then really clear it, and code 4 must visibly
    // leave it.
    font.bold = true;
    ApplyFontStyleCode(code, font);
    QCOMPARE(font.bold, bold);
    QCOMPARE(font.italic, italic);
}

void RenderGeometryTest::printCommandConfirmation() {
    test::PrintFixture f;
    // The prompt answers from this list, so no window opens. Cancel makes the command return
    // false.
    f.prompt.answers = {PromptAnswer::Cancel};
    QVERIFY(!f.commands.RunPrintCommand(SheetOnStock(kGB1977), ZoomType(2)));
    QCOMPARE(f.prompt.asked.size(), 1);
    // The reference is read before the second run adds another request, which may move the entries
    // of the list.
    const PromptRequest& r = f.prompt.asked[0];
    QCOMPARE(r.text, QStringLiteral("印刷を開始します、よろしいですか？"));
    QCOMPARE(r.title, QStringLiteral("Torvane for Win"));
    QCOMPARE(r.buttons, PromptButtons::OkCancel);
    QCOMPARE(r.icon, PromptIcon::Question);
    QCOMPARE(r.defaultAnswer, PromptAnswer::Ok);

    // OK on a stock outside the catalogue: nothing to send, no message.
    LabelSheet unknown = SheetOnStock(kGB1977);
    // Cutting off the last character is enough to take the name out of the catalogue.
    unknown.LabelStyle.chop(1);
    f.prompt.answers = {PromptAnswer::Ok};
    QVERIFY(f.commands.RunPrintCommand(unknown, ZoomType(2)));
    // The requests of both runs are counted together: one confirmation each. A message about
    // having nothing to print would have made it three.
    QCOMPARE(f.prompt.asked.size(), 2);
}

// The calibration page of every stock: a cross at each label's origin,
// moved by the correction on the stocks that take it, with a tick each
// millimetre; its arms reach 15 mm where there is room, stay on the paper
// and never run into another cross's; the instruction says how to go on
// beyond the scales; no frames, cutting lines or item texts.
void RenderGeometryTest::calibrationCrossesAtEveryLabel_data() {
    // One row for each stock, named after it, so a new stock in the catalogue is tested without a
    // change here.
    QTest::addColumn<int>("stock");
    for (int s = 0; s < kStockCount; ++s)
        QTest::newRow(qPrintable(StockCatalogue()[size_t(s)].name())) << s;
}

void RenderGeometryTest::calibrationCrossesAtEveryLabel() {
    QFETCH(int, stock);
    LabelSheet sheet = SheetOnStock(stock);
    // The two values differ in size and sign, so swapped axes or a wrong sign would show.
    sheet.PosCorrectX = 3;
    sheet.PosCorrectY = -2;
    const LabelStock& paper = StockOf(sheet);
    SheetPageOptions options = PrintPageOptions(ZoomType::Percent100);
    options.calibration = true;
    RecordingSurface page;
    DrawSheetPage(page, sheet, paper, options);
    // The expected shift is 170.1 across and -113.4 down where the stock takes the correction, and
    // none elsewhere.
    const double dx = paper.addsCorrection ? 3 * 56.7 : 0;
    const double dy = paper.addsCorrection ? -2 * 56.7 : 0;
    QCOMPARE(page.count(OpKind::Rectangle) + page.count(OpKind::Arc), 0);
    const auto near = [](double a, double b) { return std::abs(a - b) < 0.01; };
    // The arms: the lines through each label's origin, longer than a tick.
    struct Arm {
        double from, to;
    };
    // Reaches are measured from the label's origin, with from at or below 0 and to at or above it.
    // Both begin at 0, so a label whose arm is not found fails the check for 5 mm below.
    std::vector<Arm> across(size_t(paper.labelCount)), down(size_t(paper.labelCount));
    const auto lines = page.of(OpKind::Line);
    for (const RecordedOp& line : lines) {
        // The bounds rely on each line being recorded from left to right and from top to bottom.
        QVERIFY(line.v[0] >= 0 && line.v[2] <= paper.sheetWidth);
        QVERIFY(line.v[1] >= 0 && line.v[3] <= paper.sheetHeight);
        QCOMPARE(line.penWidth, 1);
        QCOMPARE(line.penStyle, PenStyle::Solid);
        // A line belongs to a label if it lies on the origin's row or column and passes through
        // the origin. A tick stands at least a millimetre away from its own cross's origin, so it
        // does not match there.
        for (int k = 0; k < paper.labelCount; ++k) {
            const RectD label = LabelRect(paper, k);
            const double x = label.left + dx;
            const double y = label.top + dy;
            if (near(line.v[1], y) && near(line.v[3], y) && line.v[0] <= x && line.v[2] >= x)
                across[size_t(k)] = {line.v[0] - x, line.v[2] - x};
            if (near(line.v[0], x) && near(line.v[2], x) && line.v[1] <= y && line.v[3] >= y)
                down[size_t(k)] = {line.v[1] - y, line.v[3] - y};
        }
    }
    int ticks = 0;
    for (int k = 0; k < paper.labelCount; ++k) {
        const Arm& h = across[size_t(k)];
        const Arm& v = down[size_t(k)];
        // At least 5 mm inward everywhere, 15 mm where the labels are apart.
        QVERIFY2(h.to >= 5 * 56.7 - 0.01 && v.to >= 5 * 56.7 - 0.01,
                 qPrintable(QString::number(k)));
        QVERIFY(h.to <= 15 * 56.7 + 0.01 && -h.from <= 15 * 56.7 + 0.01);
        // One tick for each millimetre except at the origin, so the length in millimetres is the
        // number of ticks. An arm from 1 mm left to 15 mm right has 16.
        ticks += qRound((h.to - h.from + v.to - v.from) / 56.7);
        // No scale runs into the next one on its line.
        for (int o = 0; o < paper.labelCount; ++o) {
            // The reach of one scale and the opposite reach of its neighbour must together stay
            // below the distance between the two. With labels 20 mm apart, a scale going 9 mm down
            // leaves less than 11 mm for the one coming up.
            const RectD other = LabelRect(paper, o);
            const RectD label = LabelRect(paper, k);
            if (near(other.top, label.top) && other.left > label.left)
                QVERIFY(h.to - across[size_t(o)].from < other.left - label.left);
            if (near(other.left, label.left) && other.top > label.top)
                QVERIFY(v.to - down[size_t(o)].from < other.top - label.top);
        }
    }
    // Two arms per label and the ticks account for the lines exactly, so a cutting line on the
    // page would be noticed.
    QCOMPARE(int(lines.size()), 2 * paper.labelCount + ticks);
    // The face labels lie apart: label 1 has its full ±15 mm scales.
    if (paper.layout->columns == 2 && paper.layout->y0 + dy > 15 * 56.7 &&
        paper.layout->x0 + dx > 15 * 56.7) {
        // Applies where the shifted origin is more than 850.5 from the left and the top edge.
        // GB1977 is such a case, with 1610.28 and 1564.92.
        QVERIFY(near(across[0].from, -15 * 56.7) && near(across[0].to, 15 * 56.7));
        QVERIFY(near(down[0].from, -15 * 56.7) && near(down[0].to, 15 * 56.7));
    }

    const auto texts = page.of(OpKind::Text);
    QVERIFY(texts[0].text.startsWith(QStringLiteral("位置合わせ用紙")));
    // Joined without a separator, so a phrase is found whichever line holds it, even if it is
    // broken across two.
    QString all;
    for (const RecordedOp& text : texts)
        all += text.text;
    if (paper.addsCorrection) {
        QCOMPARE(texts.size(), size_t(5));
        QVERIFY(all.contains(QStringLiteral("横 3 ㎜、縦 -2 ㎜")));
        QVERIFY(all.contains(QStringLiteral("「位置の補正」")));
        QVERIFY(all.contains(QStringLiteral("目盛を超えるときは端の値を足して刷り直します。")));
    } else {
        QCOMPARE(texts.size(), size_t(4));
        QVERIFY(all.contains(QStringLiteral("位置の補正は加わりません")));
    }
    // Inside label 1, below its horizontal scale and right of its vertical
    // one, and above the next label below.
    const RectD first = LabelRect(paper, 0);
    QVERIFY(texts[0].v[0] >= first.left + dx + 5 * 56.7);
    // Leaves 6 x 20 x 1.4 = 168 for the height of the last line below its position. It must end
    // before the next label begins, with 1 to spare for rounding.
    QVERIFY(texts.back().v[1] + 6 * 20 * 1.4 <= first.top + dy + paper.layout->pitchY + 1);
}

// The generic stocks' labels begin 1.76 mm from the paper's corner: the
// arms of the first cross stop at the paper's edge (1 mm of scale), the
// others reach as far as the labels' spacing lets them.
void RenderGeometryTest::calibrationCrossesStayOnThePaper() {
    LabelSheet sheet = SheetOnStock(0);
    const LabelStock& paper = StockOf(sheet);
    SheetPageOptions options = PrintPageOptions(ZoomType::Percent100);
    options.calibration = true;
    RecordingSurface page;
    DrawSheetPage(page, sheet, paper, options);
    const auto lines = page.of(OpKind::Line);
    const double mm = 56.7;
    const auto near = [](double a, double b) { return std::abs(a - b) < 0.01; };
    // Label 1 at (100, 100): across from 1 mm left to 15 mm right; down from
    // 1 mm above to short of half the 20 mm spacing below.
    QVERIFY(near(lines[0].v[0], 100 - mm) && near(lines[0].v[2], 100 + 15 * mm));
    // The scale ends on a whole millimetre: 100 / 56.7 is 1.76, which leaves 1 mm above. Half of
    // the 20 mm spacing is 10 mm, and staying short of that gives 9 mm, down to 610.3.
    QVERIFY(near(lines[1].v[1], 100 - mm) && near(lines[1].v[3], 100 + 9 * mm));
    // Starts from a value larger than any coordinate and takes in the ticks too, whose ends stand
    // out to both sides of the arms.
    double leftmost = 1e9, topmost = 1e9;
    for (const RecordedOp& line : lines) {
        leftmost = std::min(leftmost, double(line.v[0]));
        topmost = std::min(topmost, double(line.v[1]));
    }
    QVERIFY(leftmost > 0 && topmost > 0);
}

// Provides main for this test class. The class with Q_OBJECT is declared in a source file and not
// in a header, so its moc output has to be included after it.
QTEST_MAIN(RenderGeometryTest)
#include "test_render_geometry.moc"
