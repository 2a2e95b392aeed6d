// The label printer's keys: the first run, the upgrade of an older store, the
// start-up reading, the default sheet, and values that are not what the
// program wrote.
#include "settings/label_settings.h"

#include "model/prompt.h"
#include "settings_fixture.h"

#include <QTest>

#include <functional>

using namespace torvan;
using torvan::test::LabelSection;
using torvan::test::RecordingStore;
using torvan::test::WriteStoreFile;

// QTest stores column values in a QVariant, so addColumn and QFETCH need these types declared as
// metatypes. The Check alias in the bad-value test names this same function type and is covered by
// it.
Q_DECLARE_METATYPE(std::function<void(const LabelSettings&, const LabelSheet&)>)
Q_DECLARE_METATYPE(GridSettings)

namespace {

// The runs of several blanks inside the name matter: the tests expect them back unchanged, even
// from a hand-written line without quotes. Only blanks at the two ends are dropped on saving.
const QString kDefaultStock =
    QStringLiteral("ヒサゴ社製品    ＯＰ８７６Ｇ   (ＶＨＳビデオ背ラベル   緑色)");
const QString kDefaultFont = QStringLiteral("ＭＳ Ｐゴシック");

// A screen of 1280 x 960 pixels and dialogs of odd sizes, so that the
// centred positions have halves.
FirstRunGeometry TestGeometry() {
    // Each expected position is half of the screen minus the window. Main window: (19200 - 6795) /
    // 2 = 6202.5 and (14400 - 5310) / 2 = 4545. Text dialog: 5392.5 and 3765. Item dialog: 4822.5
    // and 3352.5. Changing a size here means changing the texts in ExpectedFirstRun() and the
    // fallbacks in the bad-value rows.
    FirstRunGeometry g;
    g.screen = QSize(19200, 14400);
    g.mainWindow = QSize(6795, 5310);
    g.textEditDialog = QSize(8415, 6870);
    g.itemSettingDialog = QSize(9555, 7695);
    return g;
}

// Every key of a first run on TestGeometry(), with its text, in the order of
// writing; written out here by hand from the key table.
KeyValues ExpectedFirstRun() {
    // The order of the entries is part of the expectation, because one test compares it with the
    // recorded order of writes and reads. The count is 7 keys here, 7 for each of 30 labels and 9
    // at the end: 7 + 210 + 9 = 226. In MainPos only the first two numbers follow from the
    // geometry; 6000 and 7000 are fixed.
    KeyValues keys{
        {QStringLiteral("MainPos"), QStringLiteral("6202.5,4545,6000,7000")},
        {QStringLiteral("TextEditPos"), QStringLiteral("5392.5,3765")},
        {QStringLiteral("ItemSettingPos"), QStringLiteral("4822.5,3352.5")},
        {QStringLiteral("MainWindowState"), QStringLiteral("0")},
        {QStringLiteral("MainViewZoomType"), QStringLiteral("1")},
        {QStringLiteral("MainIniSetup"), QStringLiteral("-1")},
        {QStringLiteral("SetLabelStyle"), kDefaultStock},
    };
    const QString f = kDefaultFont;
    const QString fonts = QStringList{f, f, f, f, f, f, f, f, f, f}.join(QLatin1Char(','));
    // The keys are grouped by label, not by kind: all seven of label 0 come before the first of
    // label 1. The number in brackets runs from 0 to 29, and each text holds ten fields, one for
    // each item.
    for (int n = 0; n < 30; ++n) {
        const QString i = QStringLiteral("(%1)").arg(n);
        keys.append({QStringLiteral("SetItem") + i, QStringLiteral("1,1,1,1,1,1,1,1,1,1")});
        keys.append({QStringLiteral("SetFontName") + i, fonts});
        keys.append(
            {QStringLiteral("SetFontSize") + i, QStringLiteral("12,12,12,12,12,12,12,12,12,12")});
        keys.append({QStringLiteral("SetFontStyle") + i, QStringLiteral("1,1,1,1,1,1,1,1,1,1")});
        keys.append({QStringLiteral("SetFontColor") + i, QStringLiteral("0,0,0,0,0,0,0,0,0,0")});
        // The one list here whose default differs from item to item: 2 + 4 * i, so 2 for item 0
        // and 38 for item 9. A fallback must therefore pick the default of its own position.
        keys.append({QStringLiteral("SetUpperLineStartPoi") + i,
                     QStringLiteral("2,6,10,14,18,22,26,30,34,38")});
        keys.append(
            {QStringLiteral("SetLeftLineStartPoi") + i, QStringLiteral("2,2,2,2,2,2,2,2,2,2")});
    }
    keys.append({QStringLiteral("SetCuttingLine"), QStringLiteral("0")});
    keys.append({QStringLiteral("SetCuttingLineType"), QStringLiteral("1")});
    keys.append({QStringLiteral("SetRuledLine"), QStringLiteral("0")});
    keys.append({QStringLiteral("SetRuledLineLen"), QStringLiteral("0")});
    keys.append({QStringLiteral("PosCorrect"), QStringLiteral("0,0")});
    keys.append({QStringLiteral("MainGridLine"), QStringLiteral("1")});
    keys.append({QStringLiteral("MainGridLineSpase"), QStringLiteral("10")});
    // The signed 32-bit decimal text that the start-up reads back as kButtonFaceSystemColour.
    // Colours are stored as signed numbers, so a system colour shows as a negative one.
    keys.append({QStringLiteral("MainGridLineColor"), QStringLiteral("-2147483633")});
    keys.append({QStringLiteral("AboutAppVersion"), QStringLiteral("Ver 3.02")});
    return keys;
}

// Keeps order and duplicates, so that comparing the result with a recorded list also notices a key
// handled twice.
QStringList KeysOf(const KeyValues& values) {
    QStringList keys;
    for (const auto& entry : values)
        keys << entry.first;
    return keys;
}

// Gives the tests a sheet straight from FactoryDefaults(), to compare whole label attributes with
// instead of field by field.
LabelSheet FactorySheet() {
    LabelSheet sheet;
    FactoryDefaults(sheet);
    return sheet;
}

// Steps of 3.1 starting below zero. Most of these have no exact float form, so they show whether
// the saved text is the short decimal (1.6) and whether reading it gives the identical float
// again.
constexpr std::array<float, kItemCount> kUpperStarts{-1.5f, 1.6f,  4.7f,  7.8f,  10.9f,
                                                     14,    17.1f, 20.2f, 23.3f, 26.4f};

// A default sheet with a different value in every field of every label.
LabelSheet VariedSheet() {
    LabelSheet sheet;
    // The blanks at both ends are there to be trimmed on saving, while the one in the middle must
    // survive.
    sheet.LabelStyle = QStringLiteral("  ＡＯＮＥ社製品 テスト  ");
    for (int n = 0; n < kLabelCapacity; ++n) {
        LabelAttributes& a = sheet.Attributes[n];
        for (int i = 0; i < kItemCount; ++i) {
            a.PrintFlag[i] = static_cast<int16_t>((n + i) % 2);
            // Odd items carry blanks at the ends, which the store does not keep. A test that loads
            // this sheet back must trim the names in its expectation.
            a.FontName[i] = (i % 2) ? QStringLiteral(" ＭＳ 明朝  ") : QStringLiteral("IPAGothic");
            // Quarters and halves are exact in a float, so the texts are predictable: label 1
            // gives 7.25 + 1 + 0.5 * i, that is 8.25, 8.75 and so on up to 12.75.
            a.FontSize[i] = 7.25f + static_cast<float>(n) + 0.5f * static_cast<float>(i);
            a.FontStyle[i] = static_cast<int16_t>((n + i) % 4);
            // The step of 16 between labels leaves room for the ten items, so no two colours
            // coincide and a mixed-up label or item shows. The base is 16744512 in decimal, the
            // first field of SetFontColor(0).
            a.FontColor[i] = 0x00FF8040 + n * 16 + i;
            a.UpperLineStartPoi[i] = kUpperStarts[i];
            // Constant within a label but different between labels: label 29 must be saved as ten
            // times 2.9, without float noise in the text.
            a.LeftLineStartPoi[i] = 0.1f * static_cast<float>(n);
        }
    }
    // All four differ from the first-run values 0, 1, 0 and 0, so a key that was not saved or
    // loaded cannot pass unnoticed.
    sheet.CuttingLine = 1;
    sheet.CuttingLineType = 6;
    sheet.RuledLine = 1;
    sheet.RuledLineLen = 5;
    return sheet;
}

// The first-run store on TestGeometry(), written through the real code.
void CreateFirstRunStore() {
    // Needs a folder without a store, which init() provides; otherwise the version check would
    // find a current store and write nothing. The objects end with the function, so what a test
    // sees later comes from a new SettingsStore and not from this one's memory.
    SettingsStore store;
    LabelSettings settings(store);
    LabelSheet sheet;
    settings.CheckSettingsVersion(sheet, TestGeometry());
}

// A later start: a new object that checks the version and reads everything.
struct Start {
    // The store must be declared before the settings, since members are initialised in the order
    // of declaration and the settings are built from the store.
    SettingsStore store;
    LabelSettings settings{store};
    LabelSheet sheet;
    // Kept apart from construction so that a test can first put values into view() and sheet, and
    // then see which of them the start-up replaces. The version check has to come first, because
    // it creates or upgrades the keys that the reading expects.
    void run() {
        settings.CheckSettingsVersion(sheet, TestGeometry());
        settings.ReadStartupValues(sheet);
    }
};

} // namespace

// Each slot builds its store in a folder of its own and then looks at it from two sides: through
// LabelSettings, as the program does, and through LabelSection(), a plain QSettings that does not
// share the store's code. A mistake made alike in writing and reading is thus still found.
class TestLabelSettings : public QObject {
    Q_OBJECT
    test::FreshStoreFolder folder_;

private Q_SLOTS:
    // QTest calls this before every test function and before every data row, so no row sees the
    // keys of the one before.
    void init() { folder_.renew(); }

    void firstRunWritesEveryKeyWithItsText() {
        SettingsStore store;
        LabelSettings settings(store);
        LabelSheet sheet;
        // A value other than the first-run 0, so that the comparison below proves the first run
        // sets the correction in memory too.
        sheet.PosCorrectX = 7;
        settings.CheckSettingsVersion(sheet, TestGeometry());

        // The two counts and the loop work together. The first guards the table itself, the loop
        // finds missing keys and wrong texts, and the count of the stored keys finds any key that
        // is not in the table.
        const auto section = LabelSection();
        const KeyValues expected = ExpectedFirstRun();
        QCOMPARE(expected.size(), 226);
        QCOMPARE(section->childKeys().size(), 226);
        for (const auto& [key, text] : expected)
            QCOMPARE(section->value(key).toString(), text);

        // The document and the memory hold the first-run values too.
        QCOMPARE(sheet.LabelStyle, kDefaultStock);
        QCOMPARE(sheet.Attributes, FactorySheet().Attributes);
        QCOMPARE(sheet.PosCorrectX, int16_t(0));
        QCOMPARE(settings.view().mainPos, (WindowRect{6202.5f, 4545, 6000, 7000}));
        QCOMPARE(settings.view().aboutAppVersion, QStringLiteral("Ver 3.02"));
    }

    // Both kinds of check must show the pointer and take it away again, hence two pairs of true
    // and false. The list is static because the hook captures nothing, and it is cleared since a
    // static keeps its content between runs.
    void versionCheckShowsTheBusyPointer() {
        static QList<bool> shown;
        shown.clear();
        BusyPointer::setHook([](bool busy) { shown << busy; });
        SettingsStore store;
        LabelSettings settings(store);
        LabelSheet sheet;
        settings.CheckSettingsVersion(sheet, TestGeometry()); // a first run
        settings.CheckSettingsVersion(sheet, TestGeometry()); // a current store
        // The hook is taken off before the comparison: a failing QCOMPARE returns from the
        // function at once and would leave it set for the tests that follow.
        BusyPointer::setHook(nullptr);
        QCOMPARE(shown, (QList<bool>{true, false, true, false}));
    }

    void firstRunWritesInOrderAndStartupReadsInOrder() {
        // RecordingStore notes single writes and the entries of a writeAll() alike, so the order
        // is checked whichever way the keys are written.
        RecordingStore store;
        LabelSettings settings(store);
        LabelSheet sheet;
        settings.CheckSettingsVersion(sheet, TestGeometry());
        const QStringList order = KeysOf(ExpectedFirstRun());
        QCOMPARE(store.writes, order);

        // Start-up step 3 reads the keys in the same order as they were
        // written.
        store.reads.clear();
        // The version check has read from the store as well, so the list was emptied first. What
        // remains must be each key exactly once, in the order of the table.
        settings.ReadStartupValues(sheet);
        QCOMPARE(store.reads, order);
    }

    void laterStartReadsTheFirstRunBack() {
        // The sheet and view of the first run are gone when this returns. All values below can
        // only come from the stored texts, which makes this the round trip of the defaults, halves
        // included.
        CreateFirstRunStore();
        Start start;
        start.run();
        const ViewValues& v = start.settings.view();
        QCOMPARE(v.mainPos, (WindowRect{6202.5f, 4545, 6000, 7000}));
        QCOMPARE(v.textEditPos, (DialogPos{5392.5f, 3765}));
        QCOMPARE(v.itemSettingPos, (DialogPos{4822.5f, 3352.5f}));
        QCOMPARE(v.mainWindowState, 0);
        QCOMPARE(ZoomNumber(v.mainViewZoomType), 1);
        QCOMPARE(v.mainIniSetup, -1);
        QCOMPARE(v.grid, (GridSettings{1, 10, kButtonFaceSystemColour}));
        QCOMPARE(v.aboutAppVersion, QStringLiteral("Ver 3.02"));
        QCOMPARE(start.sheet.LabelStyle, kDefaultStock);
        QCOMPARE(start.sheet.Attributes, FactorySheet().Attributes);
        QCOMPARE(start.sheet.CuttingLineType, int16_t(1));
    }

    void upgrade_data() {
        QTest::addColumn<QStringList>("oldGridKeys"); // key=text pairs in the old store
        QTest::addColumn<QStringList>("gridTexts");   // the three texts afterwards
        QTest::addColumn<GridSettings>("grid");       // what the start-up reads
        const QString colour = QStringLiteral("-2147483633");
        QTest::newRow("no grid keys")
            << QStringList{} << QStringList{QStringLiteral("1"), QStringLiteral("10"), colour}
            << GridSettings{1, 10, kButtonFaceSystemColour};
        // Keys that are already there win over the defaults, even where the value is 0; a check
        // for a true value instead of a present key would fail here.
        QTest::newRow("all grid keys")
            << QStringList{QStringLiteral("MainGridLine=0"), QStringLiteral("MainGridLineSpase=5"),
                           QStringLiteral("MainGridLineColor=255")}
            << QStringList{QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("255")}
            << GridSettings{0, 5, 255};
        // The mixed case: the two missing keys are filled in one by one around the existing 7, so
        // the grid is not treated as one block that is either there or not.
        QTest::newRow("spacing only")
            << QStringList{QStringLiteral("MainGridLineSpase=7")}
            << QStringList{QStringLiteral("1"), QStringLiteral("7"), colour}
            << GridSettings{1, 7, kButtonFaceSystemColour};
    }
    void upgrade() {
        QFETCH(QStringList, oldGridKeys);
        QFETCH(QStringList, gridTexts);
        QFETCH(GridSettings, grid);
        {
            // The braces end the life of this QSettings, and its destructor writes the pending
            // changes out. The store under test then starts on a finished old store.
            const auto old = LabelSection();
            old->setValue(QStringLiteral("AboutAppVersion"), QStringLiteral("Ver 3.01"));
            old->setValue(QStringLiteral("MainPos"), QStringLiteral("100,200,5000,6000"));
            old->setValue(QStringLiteral("SetLabelStyle"), QStringLiteral("old stock"));
            // Splits at the first equals sign: "MainGridLineSpase=7" gives the key before it and
            // the text "7" after it.
            for (const QString& pair : oldGridKeys)
                old->setValue(pair.section(QLatin1Char('='), 0, 0),
                              pair.section(QLatin1Char('='), 1));
        }
        RecordingStore store;
        LabelSettings settings(store);
        LabelSheet sheet;
        settings.CheckSettingsVersion(sheet, TestGeometry());

        // Opened only after the check, to see its result. The key count expected below is the same
        // in every row: the three old keys written above plus the three grid keys, whether those
        // were there before or were added.
        const auto section = LabelSection();
        QCOMPARE(section->value(QStringLiteral("AboutAppVersion")).toString(),
                 QStringLiteral("Ver 3.02"));
        QCOMPARE(settings.view().aboutAppVersion, QStringLiteral("Ver 3.02"));
        QCOMPARE(section->value(QStringLiteral("MainGridLine")).toString(), gridTexts[0]);
        QCOMPARE(section->value(QStringLiteral("MainGridLineSpase")).toString(), gridTexts[1]);
        QCOMPARE(section->value(QStringLiteral("MainGridLineColor")).toString(), gridTexts[2]);
        // Nothing else is added or changed, and existing keys are not even
        // rewritten.
        QCOMPARE(section->childKeys().size(), 6);
        QCOMPARE(section->value(QStringLiteral("MainPos")).toString(),
                 QStringLiteral("100,200,5000,6000"));
        QCOMPARE(section->value(QStringLiteral("SetLabelStyle")).toString(),
                 QStringLiteral("old stock"));
        // One write for the version and one for each missing grid key: 4 with no grid keys, 3 with
        // only the spacing, 1 with all three.
        QCOMPARE(store.writes.size(), 1 + 3 - oldGridKeys.size());
        QVERIFY(sheet.LabelStyle.isEmpty()); // no first run: the sheet stays

        // The check alone does not have to load the other values; this reading must find both the
        // added grid keys and the user's old window position.
        settings.ReadStartupValues(sheet);
        QCOMPARE(settings.view().grid, grid);
        QCOMPARE(settings.view().mainPos, (WindowRect{100, 200, 5000, 6000}));
    }

    void currentVersionWritesNothing() {
        CreateFirstRunStore();
        // A second store object, so that its list of writes starts empty and does not contain
        // those of the first run.
        RecordingStore store;
        LabelSettings settings(store);
        LabelSheet sheet;
        settings.CheckSettingsVersion(sheet, TestGeometry());
        QVERIFY(store.writes.isEmpty());
        // The sheet was made empty and must stay so: a current store fills it in
        // ReadStartupValues(), not in the version check.
        QVERIFY(sheet.LabelStyle.isEmpty());
    }

    void versionDiffersOnlyByCaseOrBlankIsOld() {
        // The version text is compared exactly, so a different case or one trailing blank counts
        // as an older store, just like a lower number.
        const QStringList versions{QStringLiteral("ver 3.02"), QStringLiteral("Ver 3.02 "),
                                   QStringLiteral("Ver 3.00")};
        for (const QString& version : versions) {
            // init() runs once for the whole function, so the loop has to renew the folder itself;
            // otherwise the second version would meet the grid keys of the first.
            folder_.renew();
            // The temporary QSettings ends with this statement and so writes the key out before
            // the store is opened.
            LabelSection()->setValue(QStringLiteral("AboutAppVersion"), version);
            SettingsStore store;
            LabelSettings settings(store);
            LabelSheet sheet;
            settings.CheckSettingsVersion(sheet, TestGeometry());
            QCOMPARE(LabelSection()->value(QStringLiteral("AboutAppVersion")).toString(),
                     QStringLiteral("Ver 3.02"));
            // The version and the three grid keys make 4. A first run would have left 226.
            QCOMPARE(LabelSection()->childKeys().size(), 4); // upgraded, not created
        }
    }

    void defaultSheetSavedAndLoadedBack() {
        CreateFirstRunStore();
        const LabelSheet saved = VariedSheet();
        RecordingStore store;
        LabelSettings settings(store);
        settings.SaveDefaultSheet(saved);
        // The stock, seven keys for each of 30 labels and four line settings: 1 + 210 + 4 = 215.
        // The correction, the grid, the window positions and the version are not part of the
        // default sheet and must not be written.
        QCOMPARE(store.writes.size(), 1 + 7 * 30 + 4);
        QCOMPARE(store.writes.first(), QStringLiteral("SetLabelStyle"));
        QCOMPARE(store.writes.last(), QStringLiteral("SetRuledLineLen"));

        const auto section = LabelSection();
        QCOMPARE(section->value(QStringLiteral("SetLabelStyle")).toString(),
                 QStringLiteral("ＡＯＮＥ社製品 テスト"));
        // The blanks around the odd names are gone, but the one inside the name stays. The comma
        // is the separator between the ten names.
        QCOMPARE(section->value(QStringLiteral("SetFontName(3)")).toString(),
                 QStringLiteral("IPAGothic,ＭＳ 明朝,IPAGothic,ＭＳ 明朝,IPAGothic,ＭＳ 明朝,"
                                "IPAGothic,ＭＳ 明朝,IPAGothic,ＭＳ 明朝"));
        QCOMPARE(section->value(QStringLiteral("SetFontSize(1)")).toString(),
                 QStringLiteral("8.25,8.75,9.25,9.75,10.25,10.75,11.25,11.75,12.25,12.75"));
        QCOMPARE(section->value(QStringLiteral("SetUpperLineStartPoi(0)")).toString(),
                 QStringLiteral("-1.5,1.6,4.7,7.8,10.9,14,17.1,20.2,23.3,26.4"));
        QCOMPARE(section->value(QStringLiteral("SetLeftLineStartPoi(29)")).toString(),
                 QStringLiteral("2.9,2.9,2.9,2.9,2.9,2.9,2.9,2.9,2.9,2.9"));
        QCOMPARE(section->value(QStringLiteral("SetFontColor(0)")).toString(),
                 QStringLiteral("16744512,16744513,16744514,16744515,16744516,16744517,"
                                "16744518,16744519,16744520,16744521"));
        QCOMPARE(section->value(QStringLiteral("SetCuttingLineType")).toString(),
                 QStringLiteral("6"));

        // Fields outside the default sheet get values that differ from an empty sheet, so that
        // loading cannot reset them unnoticed.
        LabelSheet loaded;
        loaded.Texts[0].set(0, QStringLiteral("残る"));
        loaded.LabelCount = 11;
        loaded.PosCorrectX = 3;
        loaded.FilePath = QStringLiteral("/tmp/a.dat");
        // What is not part of the default sheet stays.
        LabelSheet expected = loaded;
        // The expectation was copied before this call, so it still holds the texts, count,
        // correction and path that loading must leave alone. Only the parts that the default sheet
        // covers are then replaced in it.
        settings.LoadDefaultSheet(loaded);
        expected.LabelStyle = QStringLiteral("ＡＯＮＥ社製品 テスト");
        for (int n = 0; n < kLabelCapacity; ++n) {
            expected.Attributes[n] = saved.Attributes[n];
            // The saved sheet has names with blanks at the ends, but the store holds them trimmed,
            // so the loaded ones differ from the original in just this.
            for (QString& name : expected.Attributes[n].FontName)
                name = name.trimmed();
        }
        expected.CuttingLine = 1;
        expected.CuttingLineType = 6;
        expected.RuledLine = 1;
        expected.RuledLineLen = 5;
        QCOMPARE(loaded, expected);
    }

    void exitValuesGridAndCorrectionAreWritten() {
        CreateFirstRunStore();
        SettingsStore store;
        LabelSettings settings(store);
        // A reference into the settings: the changes below are what SaveExitValues() writes,
        // without being passed to it.
        ViewValues& v = settings.view();
        // Fractions, a negative number and a whole number in one key: whole values must be written
        // without a decimal point and 6000.25 without rounding.
        v.mainPos = WindowRect{1234.5f, -15, 6000.25f, 7000};
        v.textEditPos = DialogPos{0, 0.1f};
        v.itemSettingPos = DialogPos{-300, 45000};
        v.mainWindowState = 2;
        v.mainViewZoomType = ZoomType::Percent200;
        v.mainIniSetup = -1;
        QVERIFY(settings.SaveExitValues());
        settings.SaveDefaultCorrection(5, -3);
        // Unlike the exit values, the grid is passed in. SaveGrid() also keeps it in view(), which
        // the next line checks and the final comparison relies on. The colour 0x00FF0000 is stored
        // as decimal 16711680.
        settings.SaveGrid(GridSettings{0, 100, 0x00FF0000});
        QCOMPARE(settings.view().grid, (GridSettings{0, 100, 0x00FF0000}));

        const auto section = LabelSection();
        const QList<std::pair<const char*, const char*>> texts{
            {"MainPos", "1234.5,-15,6000.25,7000"},
            {"TextEditPos", "0,0.1"},
            {"ItemSettingPos", "-300,45000"},
            {"MainWindowState", "2"},
            {"MainViewZoomType", "3"},
            {"MainIniSetup", "-1"},
            {"PosCorrect", "5,-3"},
            {"MainGridLine", "0"},
            {"MainGridLineSpase", "100"},
            {"MainGridLineColor", "16711680"},
        };
        for (const auto& [key, text] : texts)
            QCOMPARE(section->value(QLatin1String(key)).toString(), QLatin1String(text));
        // Still the number of a first run: saving replaces the texts of existing keys and adds
        // none.
        QCOMPARE(section->childKeys().size(), 226);

        Start start;
        start.run();
        ViewValues expected = v; // with the grid that SaveGrid kept
        // These settings have run neither the version check nor the start-up reading, so their
        // version text is not filled in, while the new start has read it from the store.
        expected.aboutAppVersion = LabelSettings::currentVersion();
        QCOMPARE(start.settings.view(), expected);
        QCOMPARE(start.sheet.PosCorrectX, int16_t(5));
        QCOMPARE(start.sheet.PosCorrectY, int16_t(-3));
    }

    // A key changed outside the program: what it does to the start-up.
    void badValuesFallBack_data() {
        using Check = std::function<void(const LabelSettings&, const LabelSheet&)>;
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Check>("check");
        // Both helpers capture the number by value, because the check runs long after the helper
        // has returned. A QCOMPARE in a check leaves only the check itself, but QTest still
        // records the failure.
        const auto zoom = [](int expected) {
            return Check([expected](const LabelSettings& s, const LabelSheet&) {
                QCOMPARE(ZoomNumber(s.view().mainViewZoomType), expected);
            });
        };
        const auto state = [](int expected) {
            return Check([expected](const LabelSettings& s, const LabelSheet&) {
                QCOMPARE(s.view().mainWindowState, expected);
            });
        };
        QTest::newRow("zoom 4") << "MainViewZoomType"
                                << "4" << zoom(1);
        QTest::newRow("zoom -1") << "MainViewZoomType"
                                 << "-1" << zoom(1);
        QTest::newRow("zoom word") << "MainViewZoomType"
                                   << "大" << zoom(1);
        // A fraction is rejected as a whole, neither cut to 2 nor rounded to 3, both of which
        // would be accepted values.
        QTest::newRow("zoom fraction") << "MainViewZoomType"
                                       << "2.5" << zoom(1);
        QTest::newRow("zoom empty") << "MainViewZoomType"
                                    << "" << zoom(1);
        QTest::newRow("zoom 0 kept") << "MainViewZoomType"
                                     << "0" << zoom(0);
        // Blanks around a number are no error; the value 3 counts.
        QTest::newRow("zoom blanks") << "MainViewZoomType"
                                     << " 3 " << zoom(3);
        QTest::newRow("state 3") << "MainWindowState"
                                 << "3" << state(0);
        // Too large for 32 bits. It must fall back to 0 and not wrap round to some other number.
        QTest::newRow("state huge") << "MainWindowState"
                                    << "99999999999" << state(0);
        QTest::newRow("state 2 kept") << "MainWindowState"
                                      << "2" << state(2);
        QTest::newRow("ini setup")
            << "MainIniSetup"
            << "x" << Check([](auto& s, auto&) { QCOMPARE(s.view().mainIniSetup, -1); });
        // The second character is the letter O, not a zero. The leading 1 must not be taken as the
        // number; the spacing falls back to 10.
        QTest::newRow("grid spacing")
            << "MainGridLineSpase"
            << "1O" << Check([](auto& s, auto&) {
                   QCOMPARE(s.view().grid, (GridSettings{1, 10, kButtonFaceSystemColour}));
               });
        QTest::newRow("grid colour") << "MainGridLineColor"
                                     << "red" << Check([](auto& s, auto&) {
                                            QCOMPARE(s.view().grid.colour, kButtonFaceSystemColour);
                                        });
        // 4294967295 is 2^32 - 1, one bit too wide for a signed 32-bit colour. It must not turn
        // into -1.
        QTest::newRow("grid colour too big")
            << "MainGridLineColor"
            << "4294967295" << Check([](auto& s, auto&) {
                   QCOMPARE(s.view().grid.colour, kButtonFaceSystemColour);
               });
        QTest::newRow("cutting line type") << "SetCuttingLineType"
                                           << "one" << Check([](auto&, const LabelSheet& sheet) {
                                                  QCOMPARE(sheet.CuttingLineType, int16_t(1));
                                              });
        QTest::newRow("empty stock")
            << "SetLabelStyle"
            << "" << Check([](auto&, auto& sheet) { QCOMPARE(sheet.LabelStyle, kDefaultStock); });
        // Only an empty name falls back to the default stock. A name the program does not know is
        // kept, so the user's text is not lost.
        QTest::newRow("unknown stock kept")
            << "SetLabelStyle"
            << "どこにもない用紙" << Check([](auto&, auto& sheet) {
                   QCOMPARE(sheet.LabelStyle, QStringLiteral("どこにもない用紙"));
               });
        // Every field falls back on its own: "abc", the empty field, 1e40 (beyond the range of a
        // float) and nan each give 12, while 9 and 7 are kept at their positions. The four fields
        // missing at the end give 12 too.
        QTest::newRow("font sizes")
            << "SetFontSize(4)"
            << "9,abc,,1e40,nan,7" << Check([](auto&, auto& sheet) {
                   const std::array<float, 10> sizes{9, 12, 12, 12, 12, 7, 12, 12, 12, 12};
                   QCOMPARE(sheet.Attributes[4].FontSize, sizes);
               });
        // The bad second field gives 6, the default of its own position, and not 2, that of the
        // first.
        QTest::newRow("short offsets")
            << "SetUpperLineStartPoi(2)"
            << "1,x" << Check([](auto&, auto& sheet) {
                   const std::array<float, 10> starts{1, 6, 10, 14, 18, 22, 26, 30, 34, 38};
                   QCOMPARE(sheet.Attributes[2].UpperLineStartPoi, starts);
               });
        // 70000 does not fit into 16 bits and falls back to 1; cut off it would be 4464. The text
        // has twelve fields, and the two beyond the tenth are ignored.
        QTest::newRow("16-bit flag")
            << "SetItem(0)"
            << "70000,0,1,1,1,1,1,1,1,0,0,0" << Check([](auto&, auto& sheet) {
                   const std::array<int16_t, 10> flags{1, 0, 1, 1, 1, 1, 1, 1, 1, 0};
                   QCOMPARE(sheet.Attributes[0].PrintFlag, flags);
               });
        // Names treat an empty field differently from numbers: it is kept as an empty name, and
        // only fields missing at the end take the default font.
        QTest::newRow("short font list")
            << "SetFontName(9)"
            << "IPAMincho,,x" << Check([](auto&, auto& sheet) {
                   QCOMPARE(sheet.Attributes[9].FontName[0], QStringLiteral("IPAMincho"));
                   QCOMPARE(sheet.Attributes[9].FontName[1], QString());
                   QCOMPARE(sheet.Attributes[9].FontName[2], QStringLiteral("x"));
                   QCOMPARE(sheet.Attributes[9].FontName[3], kDefaultFont);
               });
        // Infinity is rejected like a word. The first field falls back to the centred 6202.5 of
        // TestGeometry(), so the fallback is worked out from the geometry and not from a fixed
        // number.
        QTest::newRow("main pos field")
            << "MainPos"
            << "abc,2,inf,4" << Check([](auto& s, auto&) {
                   QCOMPARE(s.view().mainPos, (WindowRect{6202.5f, 2, 6000, 4}));
               });
        QTest::newRow("dialog pos short")
            << "TextEditPos"
            << "10" << Check([](auto& s, auto&) {
                   QCOMPARE(s.view().textEditPos, (DialogPos{10, 3765}));
               });
        // The bad field gives 0 and not the 9 that the test puts into memory beforehand; the good
        // field beside it is still read.
        QTest::newRow("pos correct field") << "PosCorrect"
                                           << "x,4" << Check([](auto&, const LabelSheet& sheet) {
                                                  QCOMPARE(sheet.PosCorrectX, int16_t(0));
                                                  QCOMPARE(sheet.PosCorrectY, int16_t(4));
                                              });
    }
    void badValuesFallBack() {
        using Check = std::function<void(const LabelSettings&, const LabelSheet&)>;
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(Check, check);
        // A complete store first, then one key changed, so that each row tests a single bad text
        // among correct ones.
        CreateFirstRunStore();
        LabelSection()->setValue(key, text);

        Start start;
        // Values in memory that differ from every first-run value, so that a
        // value left alone does not pass for a fallback.
        start.settings.view().mainViewZoomType = ZoomType::Percent100;
        start.settings.view().mainWindowState = 1;
        start.settings.view().mainIniSetup = 5;
        start.settings.view().grid = GridSettings{0, 3, 7};
        start.sheet.PosCorrectX = 9;
        start.sheet.PosCorrectY = 9;
        start.sheet.CuttingLineType = 4;
        start.run();
        check(start.settings, start.sheet);
    }

    void emptyPositionsLeaveTheValuesInMemory() {
        CreateFirstRunStore();
        // An empty text as a whole is another case than a bad field: the values in memory stay,
        // and no first-run value takes their place. Nothing has set mainPos in the new object, so
        // it keeps what WindowRect{} holds.
        for (const char* key : {"MainPos", "TextEditPos", "ItemSettingPos", "PosCorrect"})
            LabelSection()->setValue(QLatin1String(key), QString());
        Start start;
        start.settings.view().textEditPos = DialogPos{11, 12};
        start.settings.view().itemSettingPos = DialogPos{13, 14};
        start.sheet.PosCorrectX = -2;
        start.sheet.PosCorrectY = 8;
        start.run();
        QCOMPARE(start.settings.view().mainPos, WindowRect{}); // the design rectangle
        QCOMPARE(start.settings.view().textEditPos, (DialogPos{11, 12}));
        QCOMPARE(start.settings.view().itemSettingPos, (DialogPos{13, 14}));
        QCOMPARE(start.sheet.PosCorrectX, int16_t(-2));
        QCOMPARE(start.sheet.PosCorrectY, int16_t(8));
    }

    // A store edited by hand: lists without quotes, blanks around fields.
    void handWrittenStore() {
        SKIP_FOR_THE_REGISTRY();
        // Without quotes the INI reader splits a text at its commas into a list, so the store has
        // to put the fields together again; the quoted TextEditPos arrives as one text. %28 and
        // %29 are the brackets of the key names as QSettings encodes them. The current version is
        // included so that the check neither creates nor upgrades anything.
        QByteArray file =
            "[Settings]\n"
            "AboutAppVersion=Ver 3.02\n"
            "MainPos=100, 200.5 ,6000,7000\n"
            "TextEditPos=\"1,2\"\n"
            "MainViewZoomType= 0\n"
            "PosCorrect=5,-3\n"
            "SetLabelStyle=ヒサゴ社製品    ＯＰ８７６Ｇ   (ＶＨＳビデオ背ラベル   緑色)\n"
            "SetItem%280%29=1,0,1,0,1,0,1,0,1,0\n"
            "SetFontName%280%29=IPAGothic , ＭＳ Ｐゴシック,a,b,c,d,e,f,g,h\n"
            "SetFontSize%2829%29=10.5,11,12,13,14,15,16,17,18,19\n";
        QVERIFY(WriteStoreFile(file));
        Start start;
        start.run();
        QCOMPARE(start.settings.view().mainPos, (WindowRect{100, 200.5f, 6000, 7000}));
        QCOMPARE(start.settings.view().textEditPos, (DialogPos{1, 2}));
        QCOMPARE(ZoomNumber(start.settings.view().mainViewZoomType), 0);
        QCOMPARE(start.sheet.PosCorrectX, int16_t(5));
        QCOMPARE(start.sheet.PosCorrectY, int16_t(-3));
        QCOMPARE(start.sheet.LabelStyle, kDefaultStock);
        const std::array<int16_t, 10> flags{1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
        QCOMPARE(start.sheet.Attributes[0].PrintFlag, flags);
        QCOMPARE(start.sheet.Attributes[0].FontName[0], QStringLiteral("IPAGothic"));
        QCOMPARE(start.sheet.Attributes[0].FontName[1], kDefaultFont);
        QCOMPARE(start.sheet.Attributes[0].FontName[9], QStringLiteral("h"));
        const std::array<float, 10> sizes{10.5f, 11, 12, 13, 14, 15, 16, 17, 18, 19};
        QCOMPARE(start.sheet.Attributes[29].FontSize, sizes);
        // The keys the hand did not write take their first-run values.
        QCOMPARE(start.sheet.Attributes[1], FactorySheet().Attributes[1]);
        QCOMPARE(start.settings.view().grid, (GridSettings{1, 10, kButtonFaceSystemColour}));
    }

    // A line the INI reader does not understand must not make the start-up
    // take the store for a first run, which would overwrite every setting.
    void brokenLineIsNoFirstRun() {
        SKIP_FOR_THE_REGISTRY();
        // The first header lacks its closing bracket, which the INI reader reports as a format
        // error although it can still deliver keys. The version in the proper section must be
        // enough to recognise a current store.
        QVERIFY(WriteStoreFile("[Settings\nMainPos=1,2,3,4\n[Settings]\n"
                               "AboutAppVersion=Ver 3.02\nMainViewZoomType=3\n"));
        Start start;
        start.run();
        QCOMPARE(ZoomNumber(start.settings.view().mainViewZoomType), 3);
        // The three keys are those written above, MainPos under the broken header included. A
        // first run would have brought the number to 226.
        QCOMPARE(LabelSection()->childKeys().size(), 3);
    }

    // A store that can be neither read nor written (here: a folder where the
    // file should be): the program starts on the first-run values, and no
    // call crashes.
    void unusableStoreStillStarts() {
        SKIP_FOR_THE_REGISTRY();
        // mkpath() makes a folder at the very path of the store file, so opening it as a file
        // fails for reading and writing alike.
        QVERIFY(QDir().mkpath(SettingsStore::location(LabelSettings::application())));
        Start start;
        start.run();
        QCOMPARE(start.settings.view().mainPos, (WindowRect{6202.5f, 4545, 6000, 7000}));
        QCOMPARE(ZoomNumber(start.settings.view().mainViewZoomType), 1);
        QCOMPARE(start.sheet.LabelStyle, kDefaultStock);
        QCOMPARE(start.sheet.Attributes, FactorySheet().Attributes);
        // The failure has to reach the caller, as the result is the only sign that the values were
        // not kept.
        QVERIFY(!start.settings.SaveExitValues());
        start.settings.SaveDefaultSheet(start.sheet);
        // The saving must not have removed the folder to put a file in its place.
        QVERIFY(QFileInfo(SettingsStore::location(LabelSettings::application())).isDir());
    }
};

// Runs the tests with a QCoreApplication, so they need no display. The moc file is included below
// because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestLabelSettings)
#include "test_label_settings.moc"
