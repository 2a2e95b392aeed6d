// The screen surface on pixels: the preview at two zooms and two device
// pixel ratios, system colours, and the Japanese faces behind the Windows
// font names.

#include "render/colours.h"
#include "render/fonts.h"
#include "render/preview.h"
#include "render/screen_surface.h"

#include "product_names.h"
#include "render_fixtures.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

using namespace torvan;
using torvan::test::SheetOnStock;

namespace {

using torvan::test::kGenericSpine;
using torvan::test::kOP876Green;
constexpr double kTwipsPerPixel = 15; // 96 DPI, as offscreen reports

QPalette TestPalette() {
    QPalette p;
    p.setColor(QPalette::Base, QColor(255, 255, 255));
    p.setColor(QPalette::Text, QColor(0, 0, 0));
    p.setColor(QPalette::Button, QColor(0x33, 0x66, 0xCC));
    return p;
}

// The device pixel of a point given in twips on the sheet at zoom z.
QPoint DevicePixel(const QImage& image, double xTwips, double yTwips, double z) {
    const double scale = z / kTwipsPerPixel * image.devicePixelRatio();
    return {static_cast<int>(std::floor(xTwips * scale)),
            static_cast<int>(std::floor(yTwips * scale))};
}

// Whether a pixel of the colour lies within `reach` device pixels.
bool ColourNear(const QImage& image, QPoint at, QColor colour, int reach) {
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.valid(p) && image.pixelColor(p) == colour)
                return true;
        }
    }
    return false;
}

// How many pixels of two images of one size differ by more than a shade.
// Qt's raster engine draws a line or a large glyph under a narrow clip a
// pixel differently at a rare edge (it cuts the shape to the clip first),
// and smooths a glyph's edge by a shade differently: ink left out differs
// by far more, and in many pixels.
int StronglyDifferentPixels(const QImage& a, const QImage& b) {
    constexpr int kShade = 16;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > kShade || std::abs(qGreen(p) - qGreen(q)) > kShade ||
                std::abs(qBlue(p) - qBlue(q)) > kShade)
                ++count;
        }
    }
    return count;
}

// The bounding box of every pixel that is not white.
QRect InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(line[x]) < 200)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QImage TextImage(const QString& face, const QString& text, double points = 12, qreal ratio = 1) {
    ScreenSurface surface;
    surface.setPalette(TestPalette());
    surface.resize(6000, 3000, kTwipsPerPixel, ratio);
    surface.clear();
    surface.setForeColour(0);
    surface.setFont(face, points, false, false);
    surface.setTextPosition(1500, 1500);
    surface.drawText(text);
    return surface.image().copy();
}

} // namespace

class RenderScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void previewPixels_data();
    void previewPixels();
    void textSizeFollowsZoom();
    void textIsDrawnAtTheDevicePixelRatio();
    void clearErasesEverything();
    void earlierCopiesKeepTheirPixels();
    void anyPartPaintsAsTheWhole_data();
    void anyPartPaintsAsTheWhole();
    void badValuesDrawNothingAndNeverCrash();
    void sheetWithHandEditedValuesDrawsTheRest();

    void colourValues_data();
    void colourValues();

    void windowsFaceNames_data();
    void windowsFaceNames();
    void interfaceFont_data();
    void interfaceFont();
    void japaneseTextRendersInProportionalGothic();
    void textIsPlacedByItsTopLeftCorner();
    void emptyTextMovesByALineOfItsFont();
    void unknownFaceStillShowsJapanese();
};

void RenderScreenTest::initTestCase() {
    InstallFontSubstitutions();
    QVERIFY2(QFontDatabase::families().contains(QStringLiteral("IPAPGothic")),
             "fonts-ipafont-gothic is missing (scripts/install-deps.sh)");
}

void RenderScreenTest::previewPixels_data() {
    QTest::addColumn<int>("zoomType");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("50%") << 0 << qreal(1);
    QTest::newRow("200%") << 3 << qreal(1);
    QTest::newRow("50% high-DPI") << 0 << qreal(2);
    QTest::newRow("200% high-DPI") << 3 << qreal(2);
}

void RenderScreenTest::previewPixels() {
    QFETCH(int, zoomType);
    QFETCH(qreal, ratio);
    const double z = ZoomFactorOf(ZoomType(zoomType));

    LabelSheet sheet = SheetOnStock(kOP876Green);
    for (auto& a : sheet.Attributes)
        a.PrintFlag.fill(0);
    ScreenSurface surface;
    surface.setPalette(TestPalette());
    surface.resize(kB5Width * z, kB5Height * z, kTwipsPerPixel, ratio);
    PreviewOptions options;
    options.zoomFactor = z;
    options.zoomType = ZoomType(zoomType);
    options.grid.shown = 1;
    options.grid.spacingMm = 10;
    options.grid.colour = kButtonFaceSystemColour;
    RedrawSheet(surface, sheet, options);
    const QImage image = surface.image();

    QCOMPARE(image.devicePixelRatio(), ratio);
    QCOMPARE(image.width(), qRound(qRound(kB5Width * z / kTwipsPerPixel) * ratio));

    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const QColor green(0, 192, 0);
    const QColor buttonFace(0x33, 0x66, 0xCC);
    const int reach = qCeil(ratio); // one screen pixel
    // Inside the left band of OP876, between grid lines.
    QCOMPARE(image.pixelColor(DevicePixel(image, 1077.3, 5400, z)), green);
    // The top edge of label 0 and its upper-left corner arc.
    QVERIFY(ColourNear(image, DevicePixel(image, 5000, 1202.04, z), black, reach));
    const double c = 200 / std::sqrt(2.0);
    QVERIFY(ColourNear(image, DevicePixel(image, 1209.26 - c, 1402.04 - c, z), black, reach));
    // The arc lies in the upper-left quadrant only: nothing towards the label.
    QCOMPARE(image.pixelColor(DevicePixel(image, 1209.26 + c, 1402.04 + c, z)), white);
    // Background above the labels, and inside a label.
    QCOMPARE(image.pixelColor(DevicePixel(image, 5400, 600, z)), white);
    QCOMPARE(image.pixelColor(DevicePixel(image, 5400, 1800, z)), white);
    // A grid line (x = 5670) in the button-face colour of the palette.
    QVERIFY(ColourNear(image, DevicePixel(image, 5670, 600, z), buttonFace, reach));
}

void RenderScreenTest::textSizeFollowsZoom() {
    const QImage small = TextImage(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("項"), 6);
    const QImage large = TextImage(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("項"), 24);
    const double ratio = double(InkBox(large).height()) / InkBox(small).height();
    QVERIFY2(ratio > 3.3 && ratio < 4.7, qPrintable(QString::number(ratio)));
}

void RenderScreenTest::textIsDrawnAtTheDevicePixelRatio() {
    // On a high-DPI screen the same text has twice the device pixels in each
    // direction, at the same logical place.
    const QString face = QStringLiteral("ＭＳ Ｐゴシック");
    const QRect normal = InkBox(TextImage(face, QStringLiteral("項目"), 12, 1));
    const QRect sharp = InkBox(TextImage(face, QStringLiteral("項目"), 12, 2));
    const double ratio = double(sharp.height()) / normal.height();
    QVERIFY2(ratio > 1.8 && ratio < 2.2, qPrintable(QString::number(ratio)));
    QVERIFY(std::abs(sharp.top() - 2 * normal.top()) <= 2);
    QVERIFY(std::abs(sharp.left() - 2 * normal.left()) <= 2);
}

void RenderScreenTest::clearErasesEverything() {
    ScreenSurface surface;
    surface.setPalette(TestPalette());
    surface.resize(3000, 3000, kTwipsPerPixel, 1);
    surface.filledRectangle(0, 0, 3000, 3000, 0x000000FF);
    surface.setTextPosition(700, 900);
    surface.clear();
    QVERIFY(InkBox(surface.image()).isNull());
    QCOMPARE(surface.textX(), 0.0);
    QCOMPARE(surface.textY(), 0.0);
}

void RenderScreenTest::earlierCopiesKeepTheirPixels() {
    ScreenSurface surface;
    surface.setPalette(TestPalette());
    surface.resize(3000, 3000, kTwipsPerPixel, 1);
    surface.clear();
    const QImage before = surface.image();
    surface.filledRectangle(0, 0, 3000, 3000, 0);
    QVERIFY(InkBox(before).isNull());
    QCOMPARE(surface.image().pixelColor(50, 50), QColor(0, 0, 0));
}

void RenderScreenTest::anyPartPaintsAsTheWhole_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("normal") << qreal(1);
    QTest::newRow("high-DPI") << qreal(2);
}

// The sheet widget paints only the part of the sheet it is asked for, and
// the surface draws there only what reaches into it: every thin strip
// painted alone has exactly the pixels of the whole sheet, for every kind of
// drawing (pens of every width and style, arcs, filled boxes, texts in large
// slanted faces, with leading blanks, in two scripts, running off the edge).
void RenderScreenTest::anyPartPaintsAsTheWhole() {
    QFETCH(qreal, ratio);
    ScreenSurface surface;
    surface.setPalette(TestPalette());
    surface.resize(6000, 3000, kTwipsPerPixel, ratio);
    surface.clear();
    surface.setForeColour(0x000000FF);
    surface.setPenWidth(3);
    surface.line(100, 2900, 5900, 2500);
    surface.setPenStyle(PenStyle::DashDot);
    surface.rectangle(200, 200, 1800, 1400);
    surface.setPenWidth(1);
    surface.arc(3000, 1500, 900, 0.3, 4.0);
    surface.setPenStyle(PenStyle::Solid);
    surface.filledRectangle(4000, 100, 4600, 700, 0x0000FF00);
    const struct {
        double x, y, points;
        bool bold, italic;
        const char* text;
    } texts[] = {
        {300, 300, 36, true, true, "Wide italic WWW"},
        {2500, 2200, 9, false, false, "   three blanks first"},
        {600, 1600, 20, false, true, "ビデオ Tape 録画 fff"},
        {4800, 2000, 28, true, false, "off the right edge of the sheet"},
    };
    for (const auto& t : texts) {
        surface.setFont(QStringLiteral("ＭＳ Ｐゴシック"), t.points, t.bold, t.italic);
        surface.setTextPosition(t.x, t.y);
        surface.drawText(QString::fromUtf8(t.text));
    }
    const QImage whole = surface.image();
    const QSize size = surface.size();

    std::vector<QRect> strips;
    for (int x = 0; x < size.width(); x += 3)
        strips.emplace_back(x, 0, 1, size.height());
    for (int y = 0; y < size.height(); y += 3)
        strips.emplace_back(0, y, size.width(), 1);
    for (const QRect& strip : strips) {
        QImage part(whole.size(), QImage::Format_RGB32);
        part.setDevicePixelRatio(ratio);
        part.setDotsPerMeterX(whole.dotsPerMeterX());
        part.setDotsPerMeterY(whole.dotsPerMeterY());
        part.fill(Qt::magenta);
        {
            QPainter painter(&part);
            painter.setClipRect(strip);
            surface.paint(painter, QRegion(strip));
        }
        const QRect pixels(strip.topLeft() * ratio, strip.size() * ratio);
        const int off = StronglyDifferentPixels(part.copy(pixels), whole.copy(pixels));
        if (off > 2 * ratio)
            QFAIL(qPrintable(QStringLiteral("%1 pixels of the strip at %2,%3 differ")
                                 .arg(off)
                                 .arg(strip.x())
                                 .arg(strip.y())));
    }
}

void RenderScreenTest::badValuesDrawNothingAndNeverCrash() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    ScreenSurface surface;
    surface.setPalette(TestPalette());
    surface.resize(nan, -5, 0, nan);
    QVERIFY(!surface.image().isNull());
    surface.resize(3000, 3000, kTwipsPerPixel, 1);
    surface.clear();
    surface.line(1e300, 0, -1e300, 5);
    surface.line(nan, 0, 100, 100);
    surface.rectangle(0, 0, inf, 100);
    surface.arc(100, 100, 1e30, 0, 1);
    surface.colouredLine(0, nan, 5, 5, 0);
    surface.filledRectangle(-1e20, -1e20, 1e20, 1e20, 0);
    surface.setFont(QStringLiteral("ＭＳ Ｐゴシック"), 12, false, false);
    surface.setTextPosition(nan, 1e200);
    surface.drawText(QStringLiteral("項目"));
    surface.setPenWidth(-3); // taken as 1
    surface.line(0, 1500, 3000, 1500);
    // Only the one good line reached the image.
    QCOMPARE(InkBox(surface.image()), QRect(0, 100, 200, 1));

    // Font sizes out of range are brought into range, not passed to Qt.
    for (double size : {0.0, -12.0, nan, 1e9}) {
        surface.clear();
        surface.setFont(QStringLiteral("ＭＳ Ｐゴシック"), size, true, true);
        surface.setTextPosition(100, 100);
        surface.drawText(QStringLiteral("x"));
        // The line height tells the size used: at least 1 point, at most
        // a size the painter can still draw.
        const double lineHeight = surface.textY() - 100;
        if (size > 0)
            QVERIFY2(lineHeight > 30000 && lineHeight < 100000,
                     qPrintable(QString::number(lineHeight)));
        else
            QVERIFY2(lineHeight > 10 && lineHeight < 100, qPrintable(QString::number(lineHeight)));
    }
}

void RenderScreenTest::sheetWithHandEditedValuesDrawsTheRest() {
    // Values only a hand-edited file can hold: a label count beyond the
    // sheet, offsets beyond any float, a size that is no number.
    LabelSheet sheet = SheetOnStock(kGenericSpine);
    sheet.LabelCount = 99;
    sheet.Attributes[0].LeftLineStartPoi[0] = std::numeric_limits<float>::max();
    sheet.Attributes[0].UpperLineStartPoi[1] = -std::numeric_limits<float>::infinity();
    sheet.Attributes[0].FontSize[2] = std::numeric_limits<float>::quiet_NaN();
    sheet.Attributes[0].FontStyle[3] = 99;
    sheet.RuledLineLen = 42;
    sheet.CuttingLineType = -3;
    ScreenSurface surface;
    surface.setPalette(TestPalette());
    surface.resize(kA4Width, kA4Height, kTwipsPerPixel, 1);
    PreviewOptions options;
    options.zoomFactor = 1;
    options.zoomType = ZoomType(2);
    options.grid.shown = 0;
    RedrawSheet(surface, sheet, options);
    // The other items of label 0 are drawn where they belong.
    const QImage image = surface.image();
    QVERIFY(!InkBox(image.copy(100 / 15, (100 + 18 * 56.7) / 15, 200, 20)).isNull());
}

void RenderScreenTest::colourValues_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QColor>("colour");
    const QPalette p = TestPalette();
    QTest::newRow("band green") << 0x0000C000 << QColor(0, 192, 0);
    QTest::newRow("band blue") << 16744576 << QColor(128, 128, 255);
    QTest::newRow("band red") << 8421631 << QColor(255, 128, 128);
    QTest::newRow("button face") << int(0x8000000F) << p.color(QPalette::Button);
    QTest::newRow("window") << int(0x80000005) << p.color(QPalette::Base);
    QTest::newRow("window text") << int(0x80000008) << p.color(QPalette::Text);
    QTest::newRow("highlight") << int(0x8000000D) << p.color(QPalette::Highlight);
    QTest::newRow("button text") << int(0x80000012) << p.color(QPalette::ButtonText);
    QTest::newRow("index without counterpart") << int(0x800000FF) << p.color(QPalette::Text);
}

void RenderScreenTest::colourValues() {
    QFETCH(int, value);
    QFETCH(QColor, colour);
    QCOMPARE(ColourFromValue(value, TestPalette()), colour);
    QCOMPARE(IsSystemColour(value), value < 0);
    if (!IsSystemColour(value))
        QCOMPARE(ValueFromColour(colour), value);
}

void RenderScreenTest::windowsFaceNames_data() {
    QTest::addColumn<QString>("windowsName");
    QTest::addColumn<QString>("face");
    QTest::newRow("ＭＳ Ｐゴシック")
        << QStringLiteral("ＭＳ Ｐゴシック") << QStringLiteral("IPAPGothic");
    QTest::newRow("MS PGothic") << QStringLiteral("MS PGothic") << QStringLiteral("IPAPGothic");
    QTest::newRow("ＭＳ ゴシック")
        << QStringLiteral("ＭＳ ゴシック") << QStringLiteral("IPAGothic");
    QTest::newRow("MS Gothic") << QStringLiteral("MS Gothic") << QStringLiteral("IPAGothic");
    QTest::newRow("ＭＳ Ｐ明朝") << QStringLiteral("ＭＳ Ｐ明朝") << QStringLiteral("IPAPMincho");
    QTest::newRow("MS PMincho") << QStringLiteral("MS PMincho") << QStringLiteral("IPAPMincho");
    QTest::newRow("ＭＳ 明朝") << QStringLiteral("ＭＳ 明朝") << QStringLiteral("IPAMincho");
    QTest::newRow("MS Mincho") << QStringLiteral("MS Mincho") << QStringLiteral("IPAMincho");
    QTest::newRow("MS UI Gothic") << QStringLiteral("MS UI Gothic") << QStringLiteral("IPAPGothic");
    QTest::newRow("メイリオ") << QStringLiteral("メイリオ") << QStringLiteral("IPAPGothic");
    QTest::newRow("Meiryo") << QStringLiteral("Meiryo") << QStringLiteral("IPAPGothic");
    // The Office faces, as Windows spells them (half-width katakana).
    QTest::newRow("HG丸ｺﾞｼｯｸM-PRO")
        << QStringLiteral("HG丸ｺﾞｼｯｸM-PRO") << QStringLiteral("IPAPGothic");
    QTest::newRow("HGMaruGothicMPRO")
        << QStringLiteral("HGMaruGothicMPRO") << QStringLiteral("IPAPGothic");
    QTest::newRow("HG正楷書体-PRO")
        << QStringLiteral("HG正楷書体-PRO") << QStringLiteral("IPAPMincho");
    QTest::newRow("HG創英角ｺﾞｼｯｸUB")
        << QStringLiteral("HG創英角ｺﾞｼｯｸUB") << QStringLiteral("IPAGothic");
    QTest::newRow("HGP創英角ｺﾞｼｯｸUB")
        << QStringLiteral("HGP創英角ｺﾞｼｯｸUB") << QStringLiteral("IPAPGothic");
    QTest::newRow("HGｺﾞｼｯｸE") << QStringLiteral("HGｺﾞｼｯｸE") << QStringLiteral("IPAGothic");
    QTest::newRow("HGSｺﾞｼｯｸE") << QStringLiteral("HGSｺﾞｼｯｸE") << QStringLiteral("IPAPGothic");
    QTest::newRow("HG明朝E") << QStringLiteral("HG明朝E") << QStringLiteral("IPAMincho");
    QTest::newRow("HGP明朝E") << QStringLiteral("HGP明朝E") << QStringLiteral("IPAPMincho");
    QTest::newRow("HGPMinchoB") << QStringLiteral("HGPMinchoB") << QStringLiteral("IPAPMincho");
    QTest::newRow("HG行書体") << QStringLiteral("HG行書体") << QStringLiteral("IPAMincho");
}

void RenderScreenTest::windowsFaceNames() {
    QFETCH(QString, windowsName);
    QFETCH(QString, face);
    QCOMPARE(QFontInfo(QFont(windowsName)).family(), face);
}

void RenderScreenTest::interfaceFont_data() {
    QTest::addColumn<QString>("systemFace");
    QTest::addColumn<QString>("face");
    // What fontconfig gives under ja_JP.UTF-8, and a Latin fixed-pitch face.
    QTest::newRow("IPAGothic") << QStringLiteral("IPAGothic") << QStringLiteral("IPAPGothic");
    QTest::newRow("DejaVu Sans Mono")
        << QStringLiteral("DejaVu Sans Mono") << QStringLiteral("IPAPGothic");
    // Proportional defaults stay.
    QTest::newRow("DejaVu Sans") << QStringLiteral("DejaVu Sans") << QStringLiteral("DejaVu Sans");
    QTest::newRow("IPAPGothic") << QStringLiteral("IPAPGothic") << QStringLiteral("IPAPGothic");
}

void RenderScreenTest::interfaceFont() {
    QFETCH(QString, systemFace);
    QFETCH(QString, face);
    QFont system(systemFace);
    system.setPointSizeF(9.5);
    system.setBold(true);
    const QFont font = ProportionalInterfaceFont(system);
    QCOMPARE(QFontInfo(font).family(), face);
    QCOMPARE(font.pointSizeF(), 9.5);
    QVERIFY(font.bold());
}

void RenderScreenTest::japaneseTextRendersInProportionalGothic() {
    const QString text = QStringLiteral("項目１");
    // A proportional face: the full-width digit is narrower than a kanji,
    // which a fixed-pitch Japanese face would give the same width.
    const QFontMetricsF proportional(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    QVERIFY(proportional.horizontalAdvance(QStringLiteral("１")) <
            proportional.horizontalAdvance(QStringLiteral("項")) * 0.9);
    const QFontMetricsF fixed(QFont(QStringLiteral("ＭＳ ゴシック"), 12));
    QCOMPARE(fixed.horizontalAdvance(QStringLiteral("１")),
             fixed.horizontalAdvance(QStringLiteral("項")));

    // On the surface the text has glyph pixels, drawn exactly as IPAPGothic
    // draws it, and narrower than in the fixed-pitch face.
    const QImage drawn = TextImage(QStringLiteral("ＭＳ Ｐゴシック"), text);
    const QRect ink = InkBox(drawn);
    QVERIFY(ink.width() > 30 && ink.height() > 10);
    QCOMPARE(drawn, TextImage(QStringLiteral("IPAPGothic"), text));
    QVERIFY(ink.width() < InkBox(TextImage(QStringLiteral("ＭＳ ゴシック"), text)).width());
}

void RenderScreenTest::textIsPlacedByItsTopLeftCorner() {
    // The character cell's top-left is at (1500, 1500) twips = (100, 100)
    // pixels: the ink begins just below and right of it, never above.
    const QRect ink = InkBox(TextImage(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("■")));
    QVERIFY2(ink.top() >= 100 && ink.top() <= 106, qPrintable(QString::number(ink.top())));
    QVERIFY2(ink.left() >= 100 && ink.left() <= 104, qPrintable(QString::number(ink.left())));

    // The text position then moves to the start of the next line.
    ScreenSurface surface;
    surface.resize(6000, 3000, kTwipsPerPixel, 1);
    surface.setFont(QStringLiteral("ＭＳ Ｐゴシック"), 12, false, false);
    surface.setTextPosition(1500, 1500);
    surface.drawText(QStringLiteral("項目"));
    QCOMPARE(surface.textX(), 0.0);
    QVERIFY(surface.textY() > 1500 + 200 && surface.textY() < 1500 + 400);
}

namespace {

// The line height (twips) that drawing a text in the font moves the text
// position by, at a resolution of twipsPerPixel.
double LineOf(double points, double twipsPerPixel) {
    ScreenSurface surface;
    surface.resize(6000, 3000, twipsPerPixel, 1);
    surface.setFont(QStringLiteral("ＭＳ Ｐゴシック"), points, false, false);
    surface.setTextPosition(0, 0);
    surface.drawText(QStringLiteral("x"));
    return surface.textY();
}

} // namespace

// An empty text draws nothing and moves the text position exactly as a text
// does: by a line of the font it was drawn in, at the resolution it was drawn
// at, even when the font or the surface changed before the position is read.
void RenderScreenTest::emptyTextMovesByALineOfItsFont() {
    const double small = LineOf(12, kTwipsPerPixel);
    const double large = LineOf(30, kTwipsPerPixel);
    const double sharp = LineOf(12, kTwipsPerPixel / 2);
    QVERIFY(small > 0 && large > small);
    const QString face = QStringLiteral("ＭＳ Ｐゴシック");

    ScreenSurface surface;
    surface.setPalette(TestPalette());
    surface.resize(6000, 3000, kTwipsPerPixel, 1);
    surface.clear();
    surface.setFont(face, 12, false, false);
    surface.setTextPosition(700, 100);
    surface.drawText(QString());
    QCOMPARE(surface.textX(), 0.0);
    QCOMPARE(surface.textY(), 100 + small);

    // Two empty texts in two fonts, then a drawn one below them.
    surface.setTextPosition(0, 100);
    surface.drawText(QString());
    surface.setFont(face, 30, false, false);
    surface.drawText(QString());
    surface.setForeColour(0);
    surface.drawText(QStringLiteral("■"));
    QCOMPARE(surface.textY(), 100 + small + large + large);
    const QRect ink = InkBox(surface.image());
    const double top = (100 + small + large) / kTwipsPerPixel;
    QVERIFY2(ink.top() >= top && ink.top() <= top + 12, qPrintable(QString::number(ink.top())));

    // Measured at the resolution it was drawn at, not at the surface's next.
    surface.setFont(face, 12, false, false);
    surface.resize(6000, 3000, kTwipsPerPixel / 2, 1);
    surface.setTextPosition(0, 100);
    surface.drawText(QString());
    QCOMPARE(surface.textY(), 100 + sharp);
    surface.resize(6000, 3000, kTwipsPerPixel, 1);
    QCOMPARE(surface.textY(), 100 + sharp);

    // A new position replaces the moved one; clearing goes to the origin.
    surface.drawText(QString());
    surface.setTextPosition(5, 7);
    QCOMPARE(surface.textY(), 7.0);
    surface.drawText(QString());
    surface.clear();
    QCOMPARE(surface.textY(), 0.0);
}

void RenderScreenTest::unknownFaceStillShowsJapanese() {
    const QString face = QStringLiteral("Ｎｏ Ｓｕｃｈ Ｆａｃｅ");
    const QFontMetrics metrics{QFont(face)};
    for (QChar ch : QStringLiteral("項目１ラベル"))
        QVERIFY(metrics.inFont(ch));
    QVERIFY(!InkBox(TextImage(face, QStringLiteral("項目１"))).isNull());
}

QTEST_MAIN(RenderScreenTest)
#include "test_render_screen.moc"
