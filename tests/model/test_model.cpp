// The label sheet document: fixed texts, clearing, defaults, the change mark.
#include "model/label_sheet.h"
#include "model/messages.h"
#include "model/number_text.h"
#include "model/stock_catalogue.h"
#include "model/zoom.h"

#include <QTest>

using namespace torvan;

namespace {

// Keeps the caption in memory and counts the writes, which lets a test tell a caption left alone
// from one that was set again to the same text.
class Caption : public CaptionOwner {
public:
    QString text;
    // Counts calls of setCaption, whatever text they pass. Assigning text directly, as a test does
    // to prepare a caption, leaves it at 0.
    int changes = 0;
    QString caption() const override { return text; }
    void setCaption(const QString& c) override {
        text = c;
        ++changes;
    }
};

} // namespace

// Each function builds its own LabelSheet and passes it to the free functions under test, so no
// state carries over. Stocks are picked by their index in StockNames(), which ties these
// expectations to the order of the catalogue.
class TestModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The three forms of one float formatter: the label file's, the
    // settings store's and the dialogs' boxes.
    void floatForms_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("nearOne");
        QTest::addColumn<QString>("shortest");
        QTest::newRow("whole") << 12.0f << "12"
                               << "12"
                               << "12";
        QTest::newRow("fraction") << 10.5f << "10.5"
                                  << "10.5"
                                  << "10.5";
        // Floats of this size are 8 apart, so 123456790 would read back as the same value. The
        // exact digits are expected all the same, not the shortest ones padded with a zero.
        QTest::newRow("beyond 2^24") << 123456792.0f << "123456792"
                                     << "123456792"
                                     << "123456792";
        // Plain never changes to an exponent, while PlainNearOne does so for small values, though
        // it still writes 100000 in full.
        QTest::newRow("tiny") << 1e-7f << "0.0000001"
                              << "1e-07"
                              << "1e-07";
        // Shortest takes the exponent here because "1e+05" has five characters and "100000" has
        // six.
        QTest::newRow("hundred thousand") << 100000.0f << "100000"
                                          << "100000"
                                          << "1e+05";
        // Shortest alone keeps the sign of a negative zero.
        QTest::newRow("negative zero") << -0.0f << "0"
                                       << "0"
                                       << "-0";
    }
    void floatForms() {
        QFETCH(float, value);
        QFETCH(QString, plain);
        QFETCH(QString, nearOne);
        QFETCH(QString, shortest);
        QCOMPARE(FloatToText(value, FloatNotation::Plain), plain);
        QCOMPARE(FloatToText(value, FloatNotation::PlainNearOne), nearOne);
        QCOMPARE(FloatToText(value, FloatNotation::Shortest), shortest);
        // Whatever the notation, ParseFloat must return the same float, so it has to accept
        // exponents too. "-0" passes against 0.0f because the two zeros compare equal.
        for (const QString& text : {plain, nearOne, shortest})
            QCOMPARE(ParseFloat(text), std::optional<float>(value == 0 ? 0.0f : value));
    }

    // The file's fields are exact; what people type may have white space
    // and a plus sign.
    void floatParsers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("exact"); // -1 for none
        QTest::addColumn<double>("typed");
        QTest::newRow("plain") << "2.5" << 2.5 << 2.5;
        QTest::newRow("exponent") << "1e3" << 1000.0 << 1000.0;
        QTest::newRow("blanks") << " 2.5 " << -1.0 << 2.5;
        QTest::newRow("plus") << "+1.5" << -1.0 << 1.5;
        // Taking off the plus must not leave a "-1" that then parses. The expected result is no
        // value, so a parsed -1 would fail here.
        QTest::newRow("two signs") << "+-1" << -1.0 << -1.0;
        // Fits a double but exceeds the largest float, about 3.4e38; it must be refused, not
        // turned into infinity.
        QTest::newRow("out of range") << "1e39" << -1.0 << -1.0;
        QTest::newRow("not finite") << "inf" << -1.0 << -1.0;
        QTest::newRow("decimal comma") << "1,5" << -1.0 << -1.0;
        // Neither parser converts full-width digits, not even the one for typed text.
        QTest::newRow("full-width digits") << "１２" << -1.0 << -1.0;
        QTest::newRow("empty") << "" << -1.0 << -1.0;
    }
    void floatParsers() {
        QFETCH(QString, text);
        QFETCH(double, exact);
        QFETCH(double, typed);
        auto expect = [](double v) {
            // Any negative number in the table means that no value is expected, so a row for a
            // valid negative input would need a different marker.
            return v < 0 ? std::nullopt : std::optional<float>(float(v));
        };
        QCOMPARE(ParseFloat(text), expect(exact));
        QCOMPARE(ParseTypedFloat(text), expect(typed));
    }

    void messageFactory() {
        // The first button is the default one: Yes where there is a Yes.
        const PromptRequest question =
            MessageRequest(QStringLiteral("q"), PromptIcon::Question, PromptButtons::YesNoCancel);
        QCOMPARE(question.title, QStringLiteral("Torvane for Win"));
        QCOMPARE(question.defaultAnswer, PromptAnswer::Yes);
        // Without a Yes among the buttons, the default falls to OK.
        QCOMPARE(MessageRequest(QStringLiteral("m"), PromptIcon::Stop, PromptButtons::OkCancel)
                     .defaultAnswer,
                 PromptAnswer::Ok);
        // The path follows a blank line, and the reason gets a line of its own. Without a reason
        // the text ends at the path, with no line break after it.
        QCOMPARE(FileMessageText(QStringLiteral("lead"), QStringLiteral("/a/b.dat"),
                                 QStringLiteral("why")),
                 QStringLiteral("lead\n\n/a/b.dat\nwhy"));
        QCOMPARE(FileMessageText(QStringLiteral("lead"), QStringLiteral("/a/b.dat")),
                 QStringLiteral("lead\n\n/a/b.dat"));
    }

    void fullWidthNumbers() {
        // Single digits become full-width, while 10 is written with single-byte digits.
        QCOMPARE(FullWidthNumber(1), QStringLiteral("１"));
        QCOMPARE(FullWidthNumber(9), QStringLiteral("９"));
        QCOMPARE(FullWidthNumber(10), QStringLiteral("10"));
        // Items count from 0; the caption from 1.
        QCOMPARE(ItemCaption(0), QStringLiteral("項目１"));
        // Index 9 becomes 10, where the caption changes from full-width to single-byte digits.
        QCOMPARE(ItemCaption(9), QStringLiteral("項目10"));
    }

    void fixedTexts_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("trimmed");
        // The limit counts QChars, not bytes: 60 of these fill a cell exactly, though they take
        // 180 bytes in UTF-8.
        const QString sixty(60, QChar(u'あ'));
        const QString blank60(60, QLatin1Char(' '));
        QTest::newRow("empty") << QString() << blank60 << QString();
        QTest::newRow("short") << QStringLiteral("ABC") << QStringLiteral("ABC").leftJustified(60)
                               << QStringLiteral("ABC");
        QTest::newRow("exactly 60") << sixty << sixty << sixty;
        // Text beyond 60 characters is dropped without an error, so a caller that must not lose
        // text has to check the length first.
        QTest::newRow("61 cut") << sixty + QStringLiteral("い") << sixty << sixty;
        QTest::newRow("leading blanks kept in the cell")
            << QStringLiteral("  x") << QStringLiteral("  x").leftJustified(60)
            << QStringLiteral("x");
        // Only single-byte blanks are trimmed: a full-width blank indents.
        QTest::newRow("full-width blank")
            << QStringLiteral("\u3000x") << QStringLiteral("\u3000x").leftJustified(60)
            << QStringLiteral("\u3000x");
    }
    void fixedTexts() {
        QFETCH(QString, input);
        QFETCH(QString, stored);
        QFETCH(QString, trimmed);
        LabelTexts texts;
        texts.set(4, input);
        // The cell itself stays padded to 60. trimmed() removes the padding on reading, and blanks
        // the user typed at either end go with it.
        QCOMPARE(texts.text[4], stored);
        QCOMPARE(texts.trimmed(4), trimmed);
    }

    void newSheetIsBlank() {
        LabelSheet sheet;
        // An unused cell holds 60 blanks, not an empty string, so isEmpty() on it does not tell
        // whether it was filled.
        QCOMPARE(sheet.Texts[29].text[9], QString(60, QLatin1Char(' ')));
        QCOMPARE(sheet.Attributes[0].PrintFlag[0], 0);
        QVERIFY(!sheet.isModified());
    }

    void factoryDefaults() {
        LabelSheet sheet;
        // This text and the correction below are set beforehand to show that FactoryDefaults
        // resets the style, attributes and lines but leaves both of these alone.
        sheet.Texts[5].set(2, QStringLiteral("kept"));
        sheet.PosCorrectX = 7;
        FactoryDefaults(sheet);
        QCOMPARE(sheet.LabelStyle, StockNames()[3]);
        // The default stock has 11 labels, so 15 and 29 lie beyond its count. They need the
        // defaults too, for when a stock with more labels is chosen.
        for (int k : {0, 15, 29}) {
            for (int i = 0; i < kItemCount; ++i) {
                const ItemAttributes a = sheet.Attributes[k].item(i);
                QCOMPARE(a.PrintFlag, 1);
                QCOMPARE(a.FontName, QStringLiteral("ＭＳ Ｐゴシック"));
                QCOMPARE(a.FontSize, 12.0f);
                QCOMPARE(a.FontStyle, kStyleItalic);
                QCOMPARE(a.FontColor, 0);
                // Items are stacked 4 apart, starting at 2: item 0 is at 2 and item 9 at 38.
                QCOMPARE(a.UpperLineStartPoi, float(2 + 4 * i));
                QCOMPARE(a.LeftLineStartPoi, 2.0f);
            }
        }
        QCOMPARE(sheet.CuttingLine, 0);
        QCOMPARE(sheet.CuttingLineType, 1);
        QCOMPARE(sheet.RuledLine, 0);
        QCOMPARE(sheet.RuledLineLen, 0);
        QCOMPARE(sheet.Texts[5].trimmed(2), QStringLiteral("kept"));
        QCOMPARE(sheet.PosCorrectX, 7);
    }

    void clearSheetKeepsStockAndLines() {
        LabelSheet sheet;
        WorkingSheet working;
        FactoryDefaults(sheet);
        sheet.LabelCount = 11;
        sheet.Texts[3].set(1, QStringLiteral("x"));
        working.WorkingTexts[3].set(1, QStringLiteral("y"));
        working.WorkingAttributes[2].PrintFlag[4] = 1;
        sheet.Modified = kTrue;
        // Clears the texts and attributes of the sheet and of the working copy together; if just
        // one were cleared, the two would disagree.
        ClearSheet(sheet, working);
        for (int k = 0; k < kLabelCapacity; ++k) {
            // Attributes go back to the blank state, with print flag 0, and not to the factory
            // defaults, where the flag is 1.
            QCOMPARE(sheet.Attributes[k], LabelAttributes());
            QCOMPARE(working.WorkingAttributes[k], LabelAttributes());
        }
        QCOMPARE(sheet.Texts[3].trimmed(1), QString());
        QCOMPARE(working.WorkingTexts[3].trimmed(1), QString());
        QCOMPARE(sheet.LabelStyle, StockNames()[3]);
        QCOMPARE(sheet.LabelCount, 11);
        QCOMPARE(sheet.CuttingLineType, 1);
        // The mark was set before the call, and clearing must not take it away.
        QVERIFY(sheet.isModified());
    }

    void markModifiedAppendsOnce() {
        LabelSheet sheet;
        Caption caption;
        caption.text = QStringLiteral("無題 - Torvane for Win");
        // The first call sets the mark and appends the suffix. The second must not touch the
        // caption, which the single counted change proves; equal text alone would not.
        MarkModified(sheet, caption);
        MarkModified(sheet, caption);
        QCOMPARE(sheet.Modified, kTrue);
        QCOMPARE(caption.text, QStringLiteral("無題 - Torvane for Win(更新)"));
        QCOMPARE(caption.changes, 1);
    }

    void itemColumns() {
        LabelAttributes label;
        // The values differ from one another, so two columns swapped in setItem or item would show
        // up.
        const ItemAttributes a{1, QStringLiteral("IPAGothic"), 9.5f, 3, 255, 1.5f, 2.5f};
        label.setItem(7, a);
        QCOMPARE(label.item(7), a);
        // The attributes lie in one array per property, indexed by item. The neighbour staying
        // blank shows that setItem wrote to index 7 alone.
        QCOMPARE(label.item(6), ItemAttributes());
        QCOMPARE(FontStyleName(3), QStringLiteral("Bold Italic"));
        QCOMPARE(FontStyleName(4), QString());
    }

    void labelsBeyondTheCountKeepTheirContents() {
        LabelSheet sheet;
        sheet.LabelStyle = StockNames()[14]; // 16 labels
        sheet.Texts[15].set(0, QStringLiteral("№16"));
        // Takes the count from the sheet's style, so it has to be called after each change of
        // LabelStyle.
        ApplyLabelCount(sheet);
        QCOMPARE(sheet.LabelCount, 16);
        sheet.LabelStyle = StockNames()[5]; // 8 labels
        ApplyLabelCount(sheet);
        QCOMPARE(sheet.LabelCount, 8);
        // Index 15 is the sixteenth label and outside the new count of 8. Its text remains, so
        // going back to a stock with 16 labels brings it into use again.
        QCOMPARE(sheet.Texts[15].trimmed(0), QStringLiteral("№16"));
    }

    // The stored numbers 0-3 and their zoom factors; other numbers are no zoom.
    void zoomFactors() {
        // ZoomTypeOf returns an optional; dereferencing it unchecked is valid here because 0 to 3
        // are known numbers. A number read from a store needs the check first.
        QCOMPARE(ZoomFactorOf(*ZoomTypeOf(0)), 0.5);
        QCOMPARE(ZoomFactorOf(*ZoomTypeOf(1)), 0.75);
        QCOMPARE(ZoomFactorOf(*ZoomTypeOf(2)), 1.0);
        QCOMPARE(ZoomFactorOf(*ZoomTypeOf(3)), 2.0);
        QVERIFY(!ZoomTypeOf(4));
        QVERIFY(!ZoomTypeOf(-1));
    }
};

QTEST_APPLESS_MAIN(TestModel)
#include "test_model.moc"
