// Label files: the writer of version 3.01, the reader of the four versions,
// the tolerant reading of damaged files, and the writer's refusals and
// failures. The fixtures in tests/data/files were written by
// make_fixtures.py from the format, not by this program.
#include "failing_device.h"
#include "file_bytes.h"
#include "files/commands/file_commands.h"
#include "files/cp932.h"
#include "files/label_file.h"
#include "model/stock_catalogue.h"
#include "scripted_prompt.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <functional>
#include <memory>

using namespace torvan;
using namespace torvan::test;
using torvan::test::ScriptedPrompt;

namespace {

// Follows a LabelSheet into a file and back. WriteLabelFile and ReadLabelFile take an open device
// and return a result, while the Reporting variants take a path and put a failure to a prompt,
// which the tests script. Most reads start from PreviousSheet(), so that a field left alone can be
// told from one that was set, and the expected sheet is built from the same start plus the changes
// the file should make. init() and cleanup() give each test and data row its own folder, which
// lets the tests compare its complete list of entries.
const QString kFixtures = QStringLiteral(TORVAN_FILES_FIXTURES);

// The stock names are compared character by character, so the runs of blanks and the full-width
// letters belong to them. This one is expected for stock code 0 of the old versions, the next for
// code 1.
const QString kStockSpine = QStringLiteral("汎用  Ａ４-全面タック用 ＶＨＳビデオ背レーベル");
const QString kStockFace = QStringLiteral("汎用  Ａ４-全面タック用 ＶＨＳビデオ腹レーベル");
const QString kStockKokuyo7674 =
    QStringLiteral("コクヨ社製品    ＬＢＰ－７６７４    (ＶＨＳビデオ背表紙用)");
const QString kGothic = QStringLiteral("ＭＳ Ｐゴシック");

QString Fixture(const QString& name) {
    return kFixtures + QLatin1Char('/') + name;
}

// The form in which an emptied cell is compared. Tests that look at text[] directly go through
// FixedText, while those that use trimmed() compare plain strings.
QString Blank() {
    return FixedText(QString());
}

// A sheet whose every field differs from what any fixture holds, so that a
// test can tell what the reader changed and what it left.
LabelSheet PreviousSheet() {
    LabelSheet s;
    for (int label = 0; label < kLabelCapacity; ++label) {
        for (int item = 0; item < kItemCount; ++item) {
            // Label and item are part of the text, so a cell that was kept or moved by mistake
            // names the place it came from.
            s.Texts[label].set(item, QStringLiteral("old%1-%2").arg(label).arg(item));
            s.Attributes[label].setItem(
                item, ItemAttributes{7, QStringLiteral("Old Font"), 99.5f, 3, 4242, 77.25f, 66.5f});
        }
    }
    s.LabelStyle = QStringLiteral("old stock");
    s.LabelCount = 9;
    s.CuttingLine = 9;
    s.CuttingLineType = 9;
    s.RuledLine = 9;
    s.RuledLineLen = 9;
    s.PosCorrectX = 9;
    s.PosCorrectY = 9;
    s.FilePath = QStringLiteral("/old/path.dat");
    s.FileTitle = QStringLiteral("path.dat");
    return s;
}

// The sheet of the example: factory defaults, ABC and DEF in label 0.
LabelSheet ExampleSheet() {
    LabelSheet s;
    FactoryDefaults(s);
    s.Texts[0].set(0, QStringLiteral("ABC"));
    s.Texts[0].set(1, QStringLiteral("DEF"));
    return s;
}

// Takes label 0 as the pattern for all labels; FullFixtureSheet() copies it to every one of them.
LabelAttributes FactoryAttributes() {
    LabelSheet s;
    FactoryDefaults(s);
    return s.Attributes[0];
}

// The attribute set of the legacy fixtures.
LabelAttributes LegacyAttributes() {
    LabelAttributes a;
    for (int i = 0; i < kItemCount; ++i)
        a.setItem(i, ItemAttributes{1, QStringLiteral("ＭＳ 明朝"), 10.5f, 2, 255, 3, 4});
    return a;
}

// Both numbers count from 0, so the last text of a fixture with 12 labels is L11-9.
QString LabelText(int label, int item) {
    return QStringLiteral("L%1-%2").arg(label).arg(item);
}

// The reader leaves what the caller owns (LabelCount, the file's name,
// Modified); the comparison covers every field.
void CompareDocument(const LabelSheet& actual, const LabelSheet& expected) {
    // A failed QCOMPARE returns from this helper only, and the calling test runs on. A caller that
    // has to react must ask QTest::currentTestFailed().
    QCOMPARE(actual, expected);
}

// Splitting at LF leaves an empty piece after the last line end; it is dropped so that the size is
// the number of lines. The CR stays at the end of each line, which is why expected lines are
// written with \r.
QList<QByteArray> FileLines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The expected sheet after reading a full 3.01 fixture (texts "Ln-i",
// factory attributes, the example's settings) over PreviousSheet().
LabelSheet FullFixtureSheet() {
    LabelSheet s = PreviousSheet();
    for (int label = 0; label < kLabelCapacity; ++label)
        for (int item = 0; item < kItemCount; ++item)
            s.Texts[label].set(item, LabelText(label, item));
    for (auto& a : s.Attributes)
        a = FactoryAttributes();
    // From here on the settings line of the file is spelled out. LabelCount, FilePath and
    // FileTitle are left out on purpose, because they must keep the values of PreviousSheet().
    s.LabelStyle = DefaultStockName();
    s.CuttingLine = 0;
    s.CuttingLineType = 1;
    s.RuledLine = 0;
    s.RuledLineLen = 0;
    s.PosCorrectX = 0;
    s.PosCorrectY = 0;
    return s;
}

// Hidden entries are listed too, so a leftover temporary file whose name starts with a dot is
// noticed. QDir sorts by name, and the expected lists are written in that order.
QStringList DirEntries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Records the busy pointer as the reader and writer set it.
int g_busyOn = 0;
int g_busyOff = 0;
bool g_busyNow = false;
void RecordBusy(bool busy) {
    (busy ? g_busyOn : g_busyOff)++;
    g_busyNow = busy;
}

// Counts the questions asked while g_busyNow is set, then hands the request on to the scripted
// prompt. RecordBusy has to be installed as the hook for the flag to follow the pointer.
class BusyCheckingPrompt : public ScriptedPrompt {
public:
    int askedWhileBusy = 0;
    PromptAnswer ask(const PromptRequest& request) override {
        if (g_busyNow)
            ++askedWhileBusy;
        return ScriptedPrompt::ask(request);
    }
};

// Expects exactly one message since the prompt was created, so it has to be called before the same
// prompt serves another failing call. The size is compared first because the other checks index
// the list.
void CheckStopMessage(const ScriptedPrompt& prompt) {
    QCOMPARE(prompt.asked.size(), 1);
    QCOMPARE(prompt.asked[0].title, QStringLiteral("Torvane for Win"));
    QCOMPARE(prompt.asked[0].icon, PromptIcon::Stop);
    QCOMPARE(prompt.asked[0].buttons, PromptButtons::Ok);
}

} // namespace

class TestLabelFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest runs this before each test function and each data row. If a check fails here, the test
    // itself is not run.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }
    // Destroying the QTemporaryDir removes the folder with everything the test left in it.
    void cleanup() { dir_.reset(); }

    // ---------------------------------------------------------- writing

    void writesTheExampleByteForByte() {
        const QString path = dir_->filePath(QStringLiteral("example.dat"));
        ScriptedPrompt prompt;
        QVERIFY(WriteLabelFileReporting(ExampleSheet(), path, prompt));
        QVERIFY(prompt.asked.isEmpty());
        const QByteArray written = ReadBytes(path);
        QCOMPARE(written, ReadBytes(Fixture(QStringLiteral("example_301.dat"))));
        // 62 lines, each ending in CR LF.
        const QList<QByteArray> lines = FileLines(written);
        QCOMPARE(lines.size(), 62);
        for (const QByteArray& line : lines)
            QVERIFY(line.endsWith('\r') && !line.chopped(1).contains('\r'));
        // Seven values for ten items are 70 fields, which need only 69 commas between them. The
        // seventieth shows that a comma follows the last value as well.
        QCOMPARE(lines[31].count(','), 70);
        // Six commas make seven fields: the four line settings, the stock name as field 4 counted
        // from 0, and the two corrections.
        QCOMPARE(lines[61].count(','), 6);
        QCOMPARE(DirEntries(dir_->path()), QStringList{QStringLiteral("example.dat")});
    }

    void writesFloatsInTheirShortestForm_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("twelve") << 12.0f << QByteArray("12");
        QTest::newRow("ten and a half") << 10.5f << QByteArray("10.5");
        QTest::newRow("11.25") << 11.25f << QByteArray("11.25");
        QTest::newRow("one tenth") << 0.1f << QByteArray("0.1");
        QTest::newRow("negative") << -2.5f << QByteArray("-2.5");
        QTest::newRow("zero") << 0.0f << QByteArray("0");
        // The sign of a negative zero is dropped, so the file never shows "-0" for it.
        QTest::newRow("negative zero") << -0.0f << QByteArray("0");
        // Small values are written out in full, because an exponent would otherwise be the shorter
        // form.
        QTest::newRow("no exponent") << 1e-5f << QByteArray("0.00001");
        // Floats of this size are 8 apart, so 123456790 would read back as the same value. The
        // integer digits are still expected to be exact.
        QTest::newRow("large, integer digits exact") << 123456792.0f << QByteArray("123456792");
        QTest::newRow("float precision") << 0.3f << QByteArray("0.3");
    }
    void writesFloatsInTheirShortestForm() {
        QFETCH(float, value);
        QFETCH(QByteArray, field);
        // The user's locale has a decimal comma; the file never does.
        const char* old = std::setlocale(LC_ALL, nullptr);
        // The string returned by setlocale may be overwritten by the next call, so it is copied
        // before the locale changes.
        const std::string saved = old ? old : "C";
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        QLocale::setDefault(QLocale(QLocale::German));
        LabelSheet sheet = ExampleSheet();
        sheet.Attributes[0].FontSize[0] = value;
        const QString path = dir_->filePath(QStringLiteral("float.dat"));
        ScriptedPrompt prompt;
        // The result is kept and checked only after the locale is restored. A failing QVERIFY
        // leaves the function at once, and the German locale would then stay in force for the
        // tests that follow.
        const bool written = WriteLabelFileReporting(sheet, path, prompt);
        std::setlocale(LC_ALL, saved.c_str());
        QLocale::setDefault(QLocale::c());
        QVERIFY(written);
        const QList<QByteArray> fields = FileLines(ReadBytes(path))[31].split(',');
        QCOMPARE(fields[20], field);
        // And it reads back as the same float.
        LabelSheet back;
        QVERIFY(ReadLabelFileReporting(back, path, prompt));
        // Negative zero was written as 0, so its sign is not expected back.
        QCOMPARE(back.Attributes[0].FontSize[0], value == 0 ? 0.0f : value);
    }

    void roundTripsEverything() {
        LabelSheet sheet;
        for (int label = 0; label < kLabelCapacity; ++label) {
            for (int item = 0; item < kItemCount; ++item) {
                // The text uses the forms that the file holds. Their look-alikes would be
                // converted when writing, and the sheet read back would differ from this one.
                sheet.Texts[label].set(
                    item, QStringLiteral("№%1 ①㈱～－㎜ ﾌｧｲﾙ 髙﨑 %2").arg(label).arg(item));
                // Item 3 gets the colour 0x8000000F, which is negative as a 32-bit number and
                // stands in the file as -2147483633. The sizes and positions mix exact binary
                // fractions such as 8.25 with inexact ones such as 0.1, so the written digits must
                // be enough to restore the same float.
                sheet.Attributes[label].setItem(
                    item,
                    ItemAttributes{int16_t(item % 2), item ? kGothic : QStringLiteral("IPAMincho"),
                                   8.25f + item, int16_t(item % 4),
                                   item == 3 ? int32_t(0x8000000F) : 0x00FF8080 + label,
                                   0.1f * item + label, -1.5f + item});
            }
        }
        sheet.Texts[5].set(0, QString(60, QChar(u'漢')));                  // a full cell
        // Writing trims ordinary blanks at both ends, but the full-width blank is text and must
        // survive.
        sheet.Texts[6].set(1, QStringLiteral("\u3000全角の空白で始まる")); // kept
        sheet.LabelStyle = kStockKokuyo7674;
        sheet.CuttingLine = 1;
        sheet.CuttingLineType = 6;
        sheet.RuledLine = 1;
        sheet.RuledLineLen = 5;
        // One correction is negative and the other sits at the upper end of the 16-bit range.
        sheet.PosCorrectX = -12;
        sheet.PosCorrectY = 32767;

        const QString path = dir_->filePath(QStringLiteral("all.dat"));
        ScriptedPrompt prompt;
        QVERIFY(WriteLabelFileReporting(sheet, path, prompt));
        LabelSheet back = PreviousSheet();
        QVERIFY(ReadLabelFileReporting(back, path, prompt));
        QVERIFY(prompt.asked.isEmpty());
        LabelSheet expected = sheet;
        // The label count and the file's name do not travel through the file, so they are made
        // equal before the rest is compared.
        expected.LabelCount = back.LabelCount = 0;
        expected.FilePath = back.FilePath;
        expected.FileTitle = back.FileTitle;
        CompareDocument(back, expected);
    }

    void writingTrimsBlanksReadingKeepsThem() {
        const QString path = dir_->filePath(QStringLiteral("blanks.dat"));
        // Written by hand: leading blanks in a text, blanks around a font name
        // and the stock name.
        QByteArray bytes = "torvan-k Ver3.01\r\n  lead,trail  , both \r\n";
        ScriptedPrompt prompt;
        QVERIFY(WriteBytes(path, bytes));
        LabelSheet sheet = ExampleSheet();
        QVERIFY(ReadLabelFileReporting(sheet, path, prompt));
        // Reading keeps the blanks exactly as they stand between the commas; only the writing
        // further down removes them.
        QCOMPARE(sheet.Texts[0].text[0], FixedText(QStringLiteral("  lead")));
        QCOMPARE(sheet.Texts[0].text[2], FixedText(QStringLiteral(" both ")));
        sheet.LabelStyle = QStringLiteral("  ") + DefaultStockName() + QStringLiteral(" ");
        sheet.Attributes[3].FontName[9] = QStringLiteral(" Font ");
        QVERIFY(WriteLabelFileReporting(sheet, path, prompt));
        const QList<QByteArray> lines = FileLines(ReadBytes(path));
        // Three texts and seven empty items still give ten fields with nine commas.
        QCOMPARE(lines[1], QByteArray("lead,trail,both,,,,,,,\r"));
        QCOMPARE(lines[2], QByteArray(",,,,,,,,,\r")); // all ten texts empty
        QVERIFY(lines[34].contains(",Font,"));
        QVERIFY(lines[61].contains("," + EncodeCp932(DefaultStockName()) + ","));
    }

    void writingConvertsLookAlikes() {
        LabelSheet sheet = ExampleSheet();
        // Both strings list the same seven characters in the same order, so left(1) picks a
        // matching pair for the font name. They are given as code points because the pairs are
        // hard to tell apart on the screen.
        const QString typed = QString::fromUtf16(u"\u301C\u2212\u2016\u00AC\u00A2\u00A3\u2014");
        const QString held = QString::fromUtf16(u"\uFF5E\uFF0D\u2225\uFFE2\uFFE0\uFFE1\u2015");
        sheet.Texts[2].set(4, typed);
        sheet.Attributes[1].FontName[0] = QStringLiteral("Font") + typed.left(1);
        const QString path = dir_->filePath(QStringLiteral("lookalikes.dat"));
        ScriptedPrompt prompt;
        QVERIFY(WriteLabelFileReporting(sheet, path, prompt));
        QVERIFY(prompt.asked.isEmpty());
        QCOMPARE(sheet.Texts[2].text[4], FixedText(typed)); // the document stays
        LabelSheet back;
        QVERIFY(ReadLabelFileReporting(back, path, prompt));
        QCOMPARE(back.Texts[2].text[4], FixedText(held));
        QCOMPARE(back.Attributes[1].FontName[0], QStringLiteral("Font") + held.left(1));
    }

    // A character the file cannot hold refuses the whole sheet.
    void refusesCharactersTheFileCannotHold_data() {
        QTest::addColumn<int>("where"); // 0 text, 1 font name, 2 stock name
        QTest::addColumn<int>("label");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("named");
        // The columns count from 0, the message from 1: label 2 and item 3 become №3 and item ４. A
        // one-digit item number is full-width, while 10 is not.
        QTest::newRow("yen sign in a text") << 0 << 2 << 3 << QStringLiteral("100¥")
                                            << QStringLiteral("№3 の 項目４ の文字 「¥」(U+00A5)");
        QTest::newRow("comma in a text") << 0 << 0 << 9 << QStringLiteral("a,b")
                                         << QStringLiteral("№1 の 項目10 の文字 「,」(U+002C)");
        // A line feed has no visible form, so the message leaves out the quoted character and
        // gives only its code.
        QTest::newRow("line feed in a text") << 0 << 15 << 0 << QStringLiteral("a\nb")
                                             << QStringLiteral("№16 の 項目１ の文字 (U+000A)");
        QTest::newRow("carriage return in a text")
            << 0 << 15 << 0 << QStringLiteral("a\rb")
            << QStringLiteral("№16 の 項目１ の文字 (U+000D)");
        QTest::newRow("emoji in a text") << 0 << 29 << 9 << QStringLiteral("テープ😀")
                                         << QStringLiteral("№30 の 項目10 の文字 「😀」(U+1F600)");
        QTest::newRow("euro sign in a font name")
            << 1 << 4 << 1 << QStringLiteral("Font€")
            << QStringLiteral("№5 の 項目２ のﾌｫﾝﾄ名 の文字 「€」(U+20AC)");
        QTest::newRow("comma in a font name")
            << 1 << 0 << 0 << QStringLiteral("A,B")
            << QStringLiteral("№1 の 項目１ のﾌｫﾝﾄ名 の文字 「,」(U+002C)");
        QTest::newRow("hangul in the stock name")
            << 2 << 0 << 0 << QStringLiteral("用紙한")
            << QStringLiteral("用紙の名前 の文字 「한」(U+D55C)");
    }
    void refusesCharactersTheFileCannotHold() {
        QFETCH(int, where);
        QFETCH(int, label);
        QFETCH(int, item);
        QFETCH(QString, value);
        QFETCH(QString, named);
        LabelSheet sheet = ExampleSheet();
        if (where == 0)
            sheet.Texts[label].set(item, value);
        else if (where == 1)
            sheet.Attributes[label].FontName[item] = value;
        else
            sheet.LabelStyle = value;

        const QString path = dir_->filePath(QStringLiteral("previous.dat"));
        // A file already stands at the target, so a refusal that came only after opening or
        // emptying it would be noticed.
        const QByteArray previous = "the user's previous file\r\n";
        QVERIFY(WriteBytes(path, previous));
        ScriptedPrompt prompt;
        QVERIFY(!WriteLabelFileReporting(sheet, path, prompt));
        CheckStopMessage(prompt);
        QCOMPARE(
            prompt.asked[0].text,
            QStringLiteral("ラベルファイルに保存できない文字があるため、保存できません.\n\n") +
                named +
                QStringLiteral("\n\nこの文字を別の文字に変えてから、もう一度保存してください."));
        QCOMPARE(ReadBytes(path), previous);
        QCOMPARE(DirEntries(dir_->path()), QStringList{QStringLiteral("previous.dat")});

        // Nothing is written where no file was either.
        const QString fresh = dir_->filePath(QStringLiteral("fresh.dat"));
        // The second attempt uses a path where nothing exists; a refusal must not leave an empty
        // file behind.
        QVERIFY(!WriteLabelFileReporting(sheet, fresh, prompt));
        QVERIFY(!QFile::exists(fresh));
    }

    void reportsTargetsThatCannotBeWritten_data() {
        QTest::addColumn<QString>("target"); // relative to the temporary folder
        QTest::newRow("a directory") << QStringLiteral("folder.dat");
        QTest::newRow("in a missing folder") << QStringLiteral("missing/label.dat");
        QTest::newRow("below a file") << QStringLiteral("plain.txt/label.dat");
        QTest::newRow("no name") << QString();
    }
    void reportsTargetsThatCannotBeWritten() {
        QFETCH(QString, target);
        // Both obstacles are made for every row, so the closing comparison of the folder's entries
        // is the same for all of them.
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder.dat")));
        QVERIFY(WriteBytes(dir_->filePath(QStringLiteral("plain.txt")), "keep"));
        // An empty target has to stay an empty path. Passed through filePath() it would name the
        // temporary folder instead.
        const QString path = target.isEmpty() ? QString() : dir_->filePath(target);
        ScriptedPrompt prompt;
        QVERIFY(!WriteLabelFileReporting(ExampleSheet(), path, prompt));
        CheckStopMessage(prompt);
        // The text consists of the message, an empty line, the path and the reason. Cut at the
        // line ends, these are sections 0, 1, 2 and 3, so the reason is looked for from section 3
        // on.
        const QString text = prompt.asked[0].text;
        const QString where =
            QStringLiteral(".\n\n") + QDir::toNativeSeparators(path) + QLatin1Char('\n');
        // Without a name, opening works and the commit fails.
        QVERIFY2(
            text.startsWith(QStringLiteral("ファイルを開くことができません") + where) ||
                (path.isEmpty() &&
                 text.startsWith(QStringLiteral("ファイルに保存することができません") + where)),
            qPrintable(text));
        // The system's description of the error follows.
        QVERIFY(text.section(QLatin1Char('\n'), 3).size() > 3);
        QVERIFY(QFileInfo(dir_->filePath(QStringLiteral("folder.dat"))).isDir());
        QCOMPARE(ReadBytes(dir_->filePath(QStringLiteral("plain.txt"))), QByteArray("keep"));
        QCOMPARE(DirEntries(dir_->path()),
                 (QStringList{QStringLiteral("folder.dat"), QStringLiteral("plain.txt")}));
    }

    void reportsAFolderWithoutWritePermission() {
#ifndef Q_OS_UNIX
        QSKIP(
            "needs a folder that the user may not write: Wine runs as the host's user, root here");
#else
        if (::geteuid() == 0)
            QSKIP("root may write into any folder");
        const QString folder = dir_->filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + QStringLiteral("/label.dat");
        QVERIFY(WriteBytes(path, "previous"));
        // Reading and searching the folder stay allowed, so the file can still be found. Without
        // the write bit no temporary file can be made beside it and none renamed onto it, so the
        // save must fail although the owner may write label.dat itself.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        ScriptedPrompt prompt;
        const bool written = WriteLabelFileReporting(ExampleSheet(), path, prompt);
        // Write permission comes back before any check can leave the function; without it the
        // temporary folder could not be cleared.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!written);
        CheckStopMessage(prompt);
        QCOMPARE(ReadBytes(path), QByteArray("previous"));
#endif
    }

    // The disk fills up half-way through: the previous file stays whole, no
    // temporary file is left, and the failure is reported.
    void failureHalfWayKeepsThePreviousFile() {
#ifndef Q_OS_UNIX
        QSKIP("fills the disk through a file size limit (RLIMIT_FSIZE), which Windows has not");
#else
        const QString path = dir_->filePath(QStringLiteral("label.dat"));
        const QByteArray previous = ReadBytes(Fixture(QStringLiteral("v203.dat")));
        QVERIFY(WriteBytes(path, previous));

        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored the write fails with an error instead, and the writer can report it.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. A process without privileges could not raise a lowered
        // hard limit again.
        rlimit small = saved;
        small.rlim_cur = 4096; // the file is about 10 KB
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        ScriptedPrompt prompt;
        // The limit holds for the whole process, the test log included, so the result is only
        // stored here and checked after limit and signal handler are restored.
        const bool written = WriteLabelFileReporting(ExampleSheet(), path, prompt);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!written);
        CheckStopMessage(prompt);
        QVERIFY2(prompt.asked[0].text.startsWith(
                     QStringLiteral("ファイルに保存することができません.\n\n") +
                     QDir::toNativeSeparators(path) + QLatin1Char('\n')),
                 qPrintable(prompt.asked[0].text));
        QVERIFY(prompt.asked[0].text.section(QLatin1Char('\n'), 3).size() > 3);
        QCOMPARE(ReadBytes(path), previous);
        QCOMPARE(DirEntries(dir_->path()), QStringList{QStringLiteral("label.dat")});
#endif
    }

    void overwritesAnExistingFile() {
        const QString path = dir_->filePath(QStringLiteral("label.dat"));
        // Longer than the new contents of about 10 KB, so a tail of the old file would show if it
        // were overwritten without being shortened.
        QVERIFY(WriteBytes(path, QByteArray(50000, 'x')));
        ScriptedPrompt prompt;
        QVERIFY(WriteLabelFileReporting(ExampleSheet(), path, prompt));
        QCOMPARE(ReadBytes(path), ReadBytes(Fixture(QStringLiteral("example_301.dat"))));
        QCOMPARE(DirEntries(dir_->path()), QStringList{QStringLiteral("label.dat")});
    }

    // Replacing the file through a temporary one keeps what the user set up:
    // the file's permissions, and a link stays a link to the same file.
    void replacingKeepsPermissionsAndLinks() {
        const QString real = dir_->filePath(QStringLiteral("real.dat"));
        const QString link = dir_->filePath(QStringLiteral("link.dat"));
        QVERIFY(WriteBytes(real, "previous"));
        // The file may be read and written by its owner and read by its group, with nothing for
        // others: 0640 as a mode.
        const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(real, permissions));
        QVERIFY(QFile::link(real, link));
        ScriptedPrompt prompt;
        QVERIFY(WriteLabelFileReporting(ExampleSheet(), link, prompt));
        // Renaming the new file onto the link would turn the link into a regular file and leave
        // real.dat with its old contents. This check and the next one would show it.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(ReadBytes(real), ReadBytes(Fixture(QStringLiteral("example_301.dat"))));
        // QFile::permissions() also reports what the current user may do. Those bits are masked
        // out because the expected value names only owner and group.
        QCOMPARE(QFile::permissions(real) & ~(QFile::ReadUser | QFile::WriteUser), permissions);
        QCOMPARE(DirEntries(dir_->path()),
                 (QStringList{QStringLiteral("link.dat"), QStringLiteral("real.dat")}));
    }

    // The replacement gets the previous file's owner and group, where the
    // process may (the superuser may give a file away), so that its owner
    // can still write it; and its mode, the group's write bit included.
    void replacingKeepsOwnerGroupAndMode() {
#ifndef Q_OS_UNIX
        QSKIP("owners, groups and modes are POSIX");
#else
        if (::geteuid() != 0)
            QSKIP("only the superuser gives a file to another user");
        const QString path = dir_->filePath(QStringLiteral("label.dat"));
        const QByteArray native = QFile::encodeName(path);
        QVERIFY(WriteBytes(path, "previous"));
        // Plain numbers are enough here; the user and group need not exist on the system.
        QCOMPARE(::chown(native.constData(), 4321, 8765), 0);
        // chmod is not subject to the umask, so the group's write bit is really set. A newly
        // created file would lack it under the usual umask of 022.
        QCOMPARE(::chmod(native.constData(), 0664), 0);
        ScriptedPrompt prompt;
        QVERIFY(WriteLabelFileReporting(ExampleSheet(), path, prompt));
        QCOMPARE(ReadBytes(path), ReadBytes(Fixture(QStringLiteral("example_301.dat"))));
        struct stat st {};
        QCOMPARE(::stat(native.constData(), &st), 0);
        QCOMPARE(st.st_uid, uid_t(4321));
        QCOMPARE(st.st_gid, gid_t(8765));
        // The mask removes the file type, which st_mode holds above the permission bits.
        QCOMPARE(st.st_mode & 07777, mode_t(0664));
        QCOMPARE(DirEntries(dir_->path()), QStringList{QStringLiteral("label.dat")});
#endif
    }

    // ---------------------------------------------------------- reading

    void readsTheExample() {
        LabelSheet sheet = PreviousSheet();
        ScriptedPrompt prompt;
        QVERIFY(ReadLabelFileReporting(sheet, Fixture(QStringLiteral("example_301.dat")), prompt));
        QVERIFY(prompt.asked.isEmpty());
        LabelSheet expected = ExampleSheet();
        // ABC and DEF occupy items 0 and 1 of label 0, so the emptied items begin at 2 there and
        // at 0 in the other labels. The old texts of PreviousSheet() must be gone from all of
        // these.
        for (int label = 0; label < kLabelCapacity; ++label)
            for (int item = label == 0 ? 2 : 0; item < kItemCount; ++item)
                expected.Texts[label].set(item, QString());
        const LabelSheet previous = PreviousSheet();
        expected.LabelCount = previous.LabelCount;
        expected.FilePath = previous.FilePath;
        expected.FileTitle = previous.FileTitle;
        expected.PosCorrectX = expected.PosCorrectY = 0;
        CompareDocument(sheet, expected);
    }

    // Line ends other than CR LF, a missing last line end and lines after the
    // last all read as the plain file does.
    void readsTheSameWhateverTheLineEnds_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("LF alone") << QStringLiteral("v301_lf.dat");
        QTest::newRow("no line end at the end") << QStringLiteral("v301_no_final_eol.dat");
        QTest::newRow("lines after the last") << QStringLiteral("v301_extra_lines.dat");
    }
    void readsTheSameWhateverTheLineEnds() {
        QFETCH(QString, file);
        LabelSheet sheet = PreviousSheet();
        ScriptedPrompt prompt;
        QVERIFY(ReadLabelFileReporting(sheet, Fixture(file), prompt));
        QVERIFY(prompt.asked.isEmpty());
        CompareDocument(sheet, FullFixtureSheet());
    }

    void readsLegacyVersions_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("textLabels");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QList<int>>("settings"); // lines, then correction
        // The list gives the cutting line, its type, the ruled line, its length and the two
        // corrections. The corrections are expected as 0 after version 2.01 and 2.02 files, not as
        // the previous 9, so they are set and not left alone.
        QTest::newRow("2.01, stock code 1")
            << QStringLiteral("v201_face.dat") << 12 << kStockFace << QList<int>{1, 2, 1, 3, 0, 0};
        QTest::newRow("2.02, stock code 0 with blanks")
            << QStringLiteral("v202_spine.dat") << 12 << kStockSpine
            << QList<int>{0, 0, 0, 0, 0, 0};
        // An unknown code leaves the stock name of the previous sheet in place; the rest of the
        // file is still read.
        QTest::newRow("2.02, unknown stock code")
            << QStringLiteral("v202_unknown_code.dat") << 12 << QStringLiteral("old stock")
            << QList<int>{0, 0, 0, 0, 0, 0};
        QTest::newRow("2.03") << QStringLiteral("v203.dat") << 30 << kStockKokuyo7674
                              << QList<int>{1, 5, 0, 4, -3, 5};
    }
    void readsLegacyVersions() {
        QFETCH(QString, file);
        QFETCH(int, textLabels);
        QFETCH(QString, stock);
        QFETCH(QList<int>, settings);
        LabelSheet sheet = PreviousSheet();
        ScriptedPrompt prompt;
        QVERIFY(ReadLabelFileReporting(sheet, Fixture(file), prompt));
        QVERIFY(prompt.asked.isEmpty());

        LabelSheet expected = PreviousSheet();
        // Only the labels that the file has texts for change. After a fixture with 12, labels 12
        // to 29 keep their old texts.
        for (int label = 0; label < textLabels; ++label)
            for (int item = 0; item < kItemCount; ++item)
                expected.Texts[label].set(item, LabelText(label, item));
        for (auto& a : expected.Attributes)
            a = LegacyAttributes(); // one set for every label
        expected.LabelStyle = stock;
        expected.CuttingLine = settings[0];
        expected.CuttingLineType = settings[1];
        expected.RuledLine = settings[2];
        expected.RuledLineLen = settings[3];
        expected.PosCorrectX = settings[4];
        expected.PosCorrectY = settings[5];
        CompareDocument(sheet, expected);
    }

    void fileCutAfterLine20() {
        LabelSheet sheet = PreviousSheet();
        ScriptedPrompt prompt;
        QVERIFY(ReadLabelFileReporting(sheet, Fixture(QStringLiteral("v301_cut20.dat")), prompt));
        QVERIFY(prompt.asked.isEmpty());
        LabelSheet expected = PreviousSheet();
        for (int label = 0; label < kLabelCapacity; ++label) {
            // The first of the 20 lines is the version, so 19 lines of texts remain, for labels 0
            // to 18. No line with attributes or settings is reached, and those keep their previous
            // values.
            if (label <= 18) {
                for (int item = 0; item < kItemCount; ++item)
                    expected.Texts[label].set(item, LabelText(label, item));
            } else {
                expected.Texts[label].set(0, QString()); // only text 0 is emptied
            }
        }
        CompareDocument(sheet, expected);
    }

    void refusesFilesOfNoKnownVersion_data() {
        QTest::addColumn<QString>("file");
        // The first line has to match exactly. A different case or a blank at either end makes the
        // file unknown, even if everything after it is sound.
        QTest::newRow("first letter upper case") << QStringLiteral("first_line_case.dat");
        QTest::newRow("all upper case") << QStringLiteral("first_line_upper.dat");
        QTest::newRow("blank at the end") << QStringLiteral("first_line_blank.dat");
        QTest::newRow("blank at the start") << QStringLiteral("first_line_lead_blank.dat");
        QTest::newRow("unknown version 3.00") << QStringLiteral("first_line_v300.dat");
        QTest::newRow("another text file") << QStringLiteral("not_a_label_file.dat");
        QTest::newRow("binary") << QStringLiteral("binary.dat");
        QTest::newRow("empty") << QStringLiteral("empty.dat");
    }
    void refusesFilesOfNoKnownVersion() {
        QFETCH(QString, file);
        LabelSheet sheet = PreviousSheet();
        BusyCheckingPrompt prompt;
        QVERIFY(!ReadLabelFileReporting(sheet, Fixture(file), prompt));
        CheckStopMessage(prompt);
        QCOMPARE(
            prompt.asked[0].text,
            QStringLiteral("選択したファイルを読むことができません.\n\n古いバージョンのファイルか、"
                           "または Torvane for Win のファイルではありません."));
        QCOMPARE(prompt.askedWhileBusy, 0);
        // A refused file must not have touched the sheet, because the caller goes on working with
        // it.
        CompareDocument(sheet, PreviousSheet());
    }

    void reportsFilesThatCannotBeOpened_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QStringLiteral("missing.dat");
        QTest::newRow("a directory") << QStringLiteral("folder.dat");
    }
    void reportsFilesThatCannotBeOpened() {
        QFETCH(QString, name);
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder.dat")));
        const QString path = dir_->filePath(name);
        LabelSheet sheet = PreviousSheet();
        ScriptedPrompt prompt;
        QVERIFY(!ReadLabelFileReporting(sheet, path, prompt));
        CheckStopMessage(prompt);
        QVERIFY(
            prompt.asked[0].text.startsWith(QStringLiteral("ファイルを開くことができません.\n\n") +
                                            QDir::toNativeSeparators(path) + QLatin1Char('\n')));
        QVERIFY(prompt.asked[0].text.section(QLatin1Char('\n'), 3).size() > 3);
        CompareDocument(sheet, PreviousSheet());
    }

    void readsExtensionCharacters() {
        LabelSheet sheet = PreviousSheet();
        ScriptedPrompt prompt;
        QVERIFY(
            ReadLabelFileReporting(sheet, Fixture(QStringLiteral("v301_extensions.dat")), prompt));
        // Split at the ASCII commas, the string gives ten entries, one for each item.
        const QStringList expected =
            QStringLiteral("①,㈱,～,－,㎜,㌫,￢,∥,髙﨑,ﾌｧｲﾙ").split(QLatin1Char(','));
        for (int item = 0; item < kItemCount; ++item)
            QCOMPARE(sheet.Texts[0].trimmed(item), expected[item]);
        // The backslash and the tilde must not turn into a yen sign and an overline. The yen sign
        // cannot be stored, so such a text could not be written again.
        QCOMPARE(sheet.Texts[1].trimmed(0), QStringLiteral("a\\b~c"));
        // Written again, they are the bytes Windows writes.
        const QString path = dir_->filePath(QStringLiteral("again.dat"));
        QVERIFY(WriteLabelFileReporting(sheet, path, prompt));
        const QList<QByteArray> original =
            FileLines(ReadBytes(Fixture(QStringLiteral("v301_extensions.dat"))));
        const QList<QByteArray> again = FileLines(ReadBytes(path));
        // Some of these characters have more than one byte pair in code page 932. Comparing the
        // bytes therefore asks for more than comparing the decoded texts would.
        QCOMPARE(again[1], original[1]);
        QCOMPARE(again[2].left(6), QByteArray("a\\b~c,"));
    }

    void readsInvalidBytesAsReplacementCharacters() {
        LabelSheet sheet = PreviousSheet();
        ScriptedPrompt prompt;
        QVERIFY(ReadLabelFileReporting(sheet, Fixture(QStringLiteral("v301_invalid_bytes.dat")),
                                       prompt));
        const QChar bad = QChar::ReplacementCharacter;
        // The damage becomes one U+FFFD and the text around it is still read, here the A before it
        // and the B after it.
        QCOMPARE(sheet.Texts[0].trimmed(0), QStringLiteral("A") + bad + QStringLiteral(" B"));
        QCOMPARE(sheet.Texts[0].trimmed(1), bad + QStringLiteral("C"));
        QCOMPARE(sheet.Texts[0].trimmed(2), bad + QStringLiteral("@D"));
        QCOMPARE(sheet.Texts[0].trimmed(3), QStringLiteral("E") + bad);
        QCOMPARE(sheet.Texts[0].trimmed(4), QStringLiteral("old0-4")); // fewer fields
        QCOMPARE(sheet.Texts[1].trimmed(0), LabelText(1, 0));
        // Damage in the lines of texts does not reach the attributes; those of the last label are
        // still read in full.
        QCOMPARE(sheet.Attributes[29], FactoryAttributes());
    }

    // The bytes that read as U+FFFD go back into the file as they were, from
    // a current file and from a version 2.03 file, whose one font name
    // goes to every label; nobody is told, since nothing was lost.
    void writesBackTheBytesThatAreNoCharacter() {
        const QByteArray current = ReadBytes(Fixture(QStringLiteral("v301_invalid_bytes.dat")));
        QList<QByteArray> legacy = ReadBytes(Fixture(QStringLiteral("v203.dat"))).split('\n');
        // In this version the last line holds the attributes and the settings together: 70
        // attribute fields, four line settings, then the stock name as field 74. Field 10 is the
        // font name of item 0, after the ten print flags.
        QList<QByteArray> last = legacy[31].split(',');
        last[10] = "Face\x85\x40"; // no character, with a second byte "@"
        last[74] = "\xfc\xfc Stock";
        legacy[31] = last.join(',');
        for (const QByteArray& file : {current, legacy.join('\n')}) {
            QBuffer in;
            in.setData(file);
            QVERIFY(in.open(QIODevice::ReadOnly));
            LabelSheet sheet = PreviousSheet();
            QVERIFY(ReadLabelFile(sheet, in).ok());
            QBuffer out;
            QVERIFY(out.open(QIODevice::WriteOnly));
            const LabelFileResult written = WriteLabelFile(sheet, out);
            QVERIFY(written.ok());
            // An empty list shows that the writer found the original bytes for every U+FFFD and
            // had to put nothing else in their place.
            QVERIFY(written.replaced.isEmpty());
            const QList<QByteArray> lines = out.data().split('\n');
            if (file == current) {
                const QList<QByteArray> was = file.split('\n')[1].split(',');
                const QList<QByteArray> now = lines[1].split(',');
                // The damaged line has only four fields. The writer trims blanks around a text, so
                // the original fields are trimmed before the comparison.
                for (int item = 0; item < 4; ++item)
                    QCOMPARE(now[item], was[item].trimmed());
                continue;
            }
            // The single font name of the old file is written 30 times, once in the attributes
            // line of each label, and must carry the same bytes every time.
            for (int label = 0; label < kLabelCapacity; ++label)
                QCOMPARE(lines[31 + label].split(',')[10], QByteArray("Face\x85\x40"));
            QCOMPARE(lines[61].split(',')[4], QByteArray("\xfc\xfc Stock"));
        }
    }

    // Damage after a recognised first line ends the reading of its line only.
    void toleratesDamagedFields() {
        // Pairs a damaged fixture with the change it makes to FullFixtureSheet(), so a case spells
        // out only the fields that differ from an undamaged read.
        struct Case {
            const char* file;
            std::function<void(LabelSheet&)> change; // what the damage leaves
        };
        const LabelAttributes previous = PreviousSheet().Attributes[0];
        const std::vector<Case> cases = {
            {"damaged_font_size.dat", // field 21 non-numeric: flags and names read
             [&](LabelSheet& s) {
                 // The line is ordered by kind: ten flags, ten names, ten sizes and so on. The
                 // first size is bad, so the flags and names before it are taken and everything
                 // after them keeps its old value.
                 s.Attributes[0] = previous;
                 s.Attributes[0].PrintFlag.fill(1);
                 s.Attributes[0].FontName.fill(kGothic);
             }},
            {"damaged_range16.dat", // 40000 in a 16-bit field: nothing of the line
             [&](LabelSheet& s) { s.Attributes[0] = previous; }},
            {"damaged_colour.dat", // 2^31 in the 32-bit colour field
             [&](LabelSheet& s) {
                 // A copy, because the next statement overwrites the attributes it comes from.
                 // Flags, names, sizes and styles stand before the colours and are put back; the
                 // colours and what follows them stay old.
                 const LabelAttributes factory = s.Attributes[1];
                 s.Attributes[1] = previous;
                 s.Attributes[1].PrintFlag = factory.PrintFlag;
                 s.Attributes[1].FontName = factory.FontName;
                 s.Attributes[1].FontSize = factory.FontSize;
                 s.Attributes[1].FontStyle = factory.FontStyle;
             }},
            {"damaged_settings.dat", // empty second field of the last line
             [](LabelSheet& s) {
                 // Reading stops at the empty field and does not move on to the next one, so only
                 // the first setting is taken from the file.
                 const LabelSheet old = PreviousSheet();
                 s.CuttingLine = 1;
                 s.CuttingLineType = old.CuttingLineType;
                 s.RuledLine = old.RuledLine;
                 s.RuledLineLen = old.RuledLineLen;
                 s.LabelStyle = old.LabelStyle;
                 s.PosCorrectX = old.PosCorrectX;
                 s.PosCorrectY = old.PosCorrectY;
             }},
            {"damaged_few_texts.dat", // two fields: texts 2-9 stay
             [](LabelSheet& s) {
                 for (int item = 0; item < kItemCount; ++item)
                     s.Texts[0].set(item, PreviousSheet().Texts[0].text[item]);
                 s.Texts[0].set(0, QStringLiteral("X"));
                 s.Texts[0].set(1, QStringLiteral("Y"));
             }},
            {"damaged_blank_numbers.dat", // blanks around numbers and the name
             [](LabelSheet& s) {
                 s.CuttingLine = 1;
                 s.CuttingLineType = 6;
                 s.RuledLine = 1;
                 s.RuledLineLen = 5;
                 s.LabelStyle = kStockFace;
                 s.PosCorrectX = -2;
                 s.PosCorrectY = 3;
             }},
            {"damaged_short_attributes.dat", // three fields only
             [&](LabelSheet& s) {
                 // Missing fields count like bad ones: three flags are read as 0, while flags 3 to
                 // 9 keep the 7 of PreviousSheet().
                 s.Attributes[0] = previous;
                 s.Attributes[0].PrintFlag[0] = 0;
                 s.Attributes[0].PrintFlag[1] = 0;
                 s.Attributes[0].PrintFlag[2] = 0;
             }},
        };
        for (const Case& c : cases) {
            LabelSheet sheet = PreviousSheet();
            ScriptedPrompt prompt;
            QVERIFY2(ReadLabelFileReporting(sheet, Fixture(QString::fromLatin1(c.file)), prompt),
                     c.file);
            QVERIFY2(prompt.asked.isEmpty(), c.file); // damage is not reported
            LabelSheet expected = FullFixtureSheet();
            c.change(expected);
            CompareDocument(sheet, expected);
            // The comparison helper returns without ending this loop, and its message does not
            // name the fixture, so the file is printed here.
            if (QTest::currentTestFailed())
                qWarning("in %s", c.file);
        }
    }

    // One field of the first attributes line, replaced: what it reads as, or
    // that it ends the line (the field and the rest keep their values).
    void readsNumericFields_data() {
        QTest::addColumn<int>("field"); // 0-based: 20 size, 30 style, 40 colour
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<double>("value");
        QTest::newRow("float 12") << 20 << QByteArray("12") << true << 12.0;
        QTest::newRow("float with blanks") << 20 << QByteArray(" 10.5 ") << true << 10.5;
        QTest::newRow("float exponent") << 20 << QByteArray("1e1") << true << 10.0;
        // The expected value is the float 0.1 widened to double. The double 0.1 is a different
        // number and would not match.
        QTest::newRow("float 0.1") << 20 << QByteArray("0.1") << true << double(0.1f);
        QTest::newRow("float negative") << 20 << QByteArray("-3") << true << -3.0;
        // 16777217 is 2^24 + 1, which a float cannot hold; it is rounded to 16777216. Such a loss
        // of precision does not make the field bad.
        QTest::newRow("float beyond 2^24") << 20 << QByteArray("16777217") << true << 16777216.0;
        QTest::newRow("float text") << 20 << QByteArray("abc") << false << 0.0;
        QTest::newRow("float empty") << 20 << QByteArray("") << false << 0.0;
        QTest::newRow("float trailing text") << 20 << QByteArray("12pt") << false << 0.0;
        QTest::newRow("float nan") << 20 << QByteArray("nan") << false << 0.0;
        QTest::newRow("float infinity") << 20 << QByteArray("inf") << false << 0.0;
        // A double could hold 1e39, but the largest float is about 3.4e38, so the field counts as
        // out of range.
        QTest::newRow("float out of range") << 20 << QByteArray("1e39") << false << 0.0;
        QTest::newRow("float full-width digits")
            << 20 << EncodeCp932(QStringLiteral("１２")) << false << 0.0;
        QTest::newRow("int16 largest") << 30 << QByteArray("32767") << true << 32767.0;
        QTest::newRow("int16 smallest") << 30 << QByteArray("-32768") << true << -32768.0;
        QTest::newRow("int16 leading zeros") << 30 << QByteArray("007") << true << 7.0;
        QTest::newRow("int16 too large") << 30 << QByteArray("32768") << false << 0.0;
        QTest::newRow("int16 plus sign") << 30 << QByteArray("+1") << false << 0.0;
        QTest::newRow("int16 minus alone") << 30 << QByteArray("-") << false << 0.0;
        QTest::newRow("int16 fraction") << 30 << QByteArray("1.0") << false << 0.0;
        QTest::newRow("int32 system colour")
            << 40 << QByteArray("-2147483633") << true << -2147483633.0;
        QTest::newRow("int32 too large") << 40 << QByteArray("2147483648") << false << 0.0;
        // Twenty digits do not fit even into 64 bits. An overflow while the digits are collected
        // must not wrap round to an acceptable number.
        QTest::newRow("int32 twenty digits")
            << 40 << QByteArray("99999999999999999999") << false << 0.0;
    }
    void readsNumericFields() {
        QFETCH(int, field);
        QFETCH(QByteArray, text);
        QFETCH(bool, read);
        QFETCH(double, value);
        // Splitting at LF leaves the CR in the pieces and join() puts the LF back, so the file
        // differs from the example only in the field replaced.
        QList<QByteArray> lines = ReadBytes(Fixture(QStringLiteral("example_301.dat"))).split('\n');
        QList<QByteArray> fields = lines[31].split(',');
        fields[field] = text;
        lines[31] = fields.join(',');
        const QString path = dir_->filePath(QStringLiteral("field.dat"));
        QVERIFY(WriteBytes(path, lines.join('\n')));

        LabelSheet sheet = PreviousSheet();
        ScriptedPrompt prompt;
        QVERIFY(ReadLabelFileReporting(sheet, path, prompt));
        const LabelAttributes& a = sheet.Attributes[0];
        const LabelAttributes old = PreviousSheet().Attributes[0];
        // Picks the value of item 0 that stands at the given field, and knows only the three
        // fields the table uses: 20, 30 and 40.
        auto at = [&](const LabelAttributes& x, int f) -> double {
            return f == 20   ? double(x.FontSize[0])
                   : f == 30 ? double(x.FontStyle[0])
                             : double(x.FontColor[0]);
        };
        if (read) {
            QCOMPARE(at(a, field), value);
            // This value stands after the colours in the line. Having its new value shows that
            // reading went on past the replaced field, while the old value in the other branch
            // shows that it stopped.
            QCOMPARE(a.LeftLineStartPoi, FactoryAttributes().LeftLineStartPoi); // read on
        } else {
            QCOMPARE(at(a, field), at(old, field));
            QCOMPARE(a.LeftLineStartPoi, old.LeftLineStartPoi);
            QCOMPARE(a.PrintFlag, FactoryAttributes().PrintFlag); // read before it
        }
        QCOMPARE(sheet.Attributes[1], FactoryAttributes()); // the next line is read
    }

    void textsLongerThanACellAreCut() {
        const QString path = dir_->filePath(QStringLiteral("long.dat"));
        // 50 two-byte and 20 single-byte characters. The cell holds 60 characters, not bytes, so
        // the cut falls after 0123456789, and the x that follows must still arrive in item 1.
        const QString seventy = QString(50, QChar(u'あ')) + QStringLiteral("0123456789ABCDEFGHIJ");
        QVERIFY(WriteBytes(path, "torvan-k Ver3.01\r\n" + EncodeCp932(seventy) + ",x\r\n"));
        LabelSheet sheet = PreviousSheet();
        ScriptedPrompt prompt;
        QVERIFY(ReadLabelFileReporting(sheet, path, prompt));
        QCOMPARE(sheet.Texts[0].text[0], seventy.left(kTextLength));
        QCOMPARE(sheet.Texts[0].text[1], FixedText(QStringLiteral("x")));
    }

    // A file of gigabytes with one huge line reads in bounded memory and time.
    void readsAGiantFileInBoundedTime() {
        const QString path = dir_->filePath(QStringLiteral("giant.dat"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("torvan-k Ver3.01\r\n");
            // The shift has to be done in 64 bits: 3 GiB is 3221225472, above the largest int of
            // 2147483647.
            QVERIFY(f.resize(qint64(3) << 30)); // sparse: 3 GiB of zero bytes
        }
        LabelSheet sheet = PreviousSheet();
        ScriptedPrompt prompt;
        QVERIFY(ReadLabelFileReporting(sheet, path, prompt));
        QVERIFY(prompt.asked.isEmpty());
        // The zero bytes read as U+0000 and the line is cut to the length of a cell like any other
        // long text.
        QCOMPARE(sheet.Texts[0].text[0], QString(kTextLength, QChar(0)));
        for (int label = 1; label < kLabelCapacity; ++label) {
            QCOMPARE(sheet.Texts[label].text[0], Blank()); // no more lines
            QCOMPARE(sheet.Texts[label].text[1], PreviousSheet().Texts[label].text[1]);
        }
        QCOMPARE(sheet.Attributes[0], PreviousSheet().Attributes[0]);
    }

    // ---------------------------------------------------------- devices

    // The same bytes in memory as on disk, both ways.
    void readsAndWritesInMemory() {
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(WriteLabelFile(ExampleSheet(), buffer).ok());
        const QByteArray example = ReadBytes(Fixture(QStringLiteral("example_301.dat")));
        QCOMPARE(buffer.data(), example);

        QBuffer input;
        input.setData(ReadBytes(Fixture(QStringLiteral("v301_lf.dat"))));
        QVERIFY(input.open(QIODevice::ReadOnly));
        LabelSheet sheet = PreviousSheet();
        QVERIFY(ReadLabelFile(sheet, input).ok());
        CompareDocument(sheet, FullFixtureSheet());
    }

    // A device that fails at any point of the file: the failure and the
    // system's reason come back, and nothing after it was attempted.
    void reportsADeviceThatFailsWhileWriting_data() {
        // The number is how many bytes the device accepts before it fails.
        QTest::addColumn<qint64>("failAfter");
        QTest::newRow("at once") << qint64(0);
        QTest::newRow("in the first line") << qint64(5);
        QTest::newRow("half way") << qint64(5000);
        // Only the last LF is missing, so an error at the very end must still be reported as a
        // failed save.
        QTest::newRow("before the last byte")
            << ReadBytes(Fixture(QStringLiteral("example_301.dat"))).size() - 1;
    }
    void reportsADeviceThatFailsWhileWriting() {
        QFETCH(qint64, failAfter);
        FailingDevice device(failAfter);
        QVERIFY(device.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const LabelFileResult result = WriteLabelFile(ExampleSheet(), device);
        QCOMPARE(result.error, LabelFileError::WriteFailed);
        QCOMPARE(result.reason, QStringLiteral("No space left on device"));
        // The writer has to stop at the first failure; a further attempt would be counted here as
        // well.
        QCOMPARE(device.failures(), 1);
        // What reached the device must be exactly the beginning of the example, with nothing
        // skipped or repeated.
        QCOMPARE(device.written(),
                 ReadBytes(Fixture(QStringLiteral("example_301.dat"))).left(failAfter));
    }

    // A refused character is found before anything reaches the device.
    void refusesBeforeWritingToADevice() {
        LabelSheet sheet = ExampleSheet();
        sheet.Attributes[4].FontName[1] = QStringLiteral("Font€");
        // This device accepts everything, so an empty written() can only mean that the refusal
        // came first.
        FailingDevice device(FailingDevice::kNever);
        QVERIFY(device.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const LabelFileResult result = WriteLabelFile(sheet, device);
        QCOMPARE(result.error, LabelFileError::UnstorableCharacter);
        // Positions in the result count from 0. Label 4 and item 1 are the ones a message names as
        // №5 and item ２.
        QCOMPARE(result.unstorable,
                 (UnstorableAt{SheetField::FontName, 4, 1, QStringLiteral("€")}));
        QVERIFY(device.written().isEmpty());
    }

    // A read that fails part way is no shorter file: it is reported, and the
    // Open command keeps the previous sheet. Before, the sheet opened with
    // the labels after the failure emptied, and a Save then lost them.
    void reportsADeviceThatFailsWhileReading_data() {
        QTest::addColumn<qint64>("failAfter");
        QTest::newRow("at once") << qint64(0);
        QTest::newRow("in the first line") << qint64(8);
        QTest::newRow("in the texts") << qint64(300);
        QTest::newRow("in the attributes") << qint64(5000);
    }
    void reportsADeviceThatFailsWhileReading() {
        QFETCH(qint64, failAfter);
        FailingDevice device(failAfter, ReadBytes(Fixture(QStringLiteral("v301_lf.dat"))));
        // Unbuffered, so that QIODevice does not read ahead and meet the failure before the reader
        // asks for those bytes.
        QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        LabelSheet sheet = PreviousSheet();
        const LabelFileResult result = ReadLabelFile(sheet, device);
        QCOMPARE(result.error, LabelFileError::ReadFailed);
        QCOMPARE(result.reason, QStringLiteral("Input/output error"));
        QCOMPARE(device.failures(), 1); // no read after the failure
    }

    // The same through the file system: /proc/self/mem is a regular file
    // whose first page cannot be read.
    void reportsAFileThatFailsWhileReading() {
        const QString path = QStringLiteral("/proc/self/mem");
        if (!QFileInfo(path).isFile())
            QSKIP("no /proc/self/mem here");
        LabelSheet sheet = PreviousSheet();
        ScriptedPrompt prompt;
        QVERIFY(!ReadLabelFileReporting(sheet, path, prompt));
        CheckStopMessage(prompt);
        // The message speaks of reading and not of opening, because opening this file succeeds and
        // only the first read fails.
        QVERIFY2(prompt.asked[0].text.startsWith(
                     QStringLiteral("ファイルを読むことができません.\n\n/proc/self/mem\n")),
                 qPrintable(prompt.asked[0].text));
        QVERIFY(prompt.asked[0].text.section(QLatin1Char('\n'), 3).size() > 3);
    }

    // The busy pointer shows while a file is read or written, and is back to
    // normal before any message.
    void showsTheBusyPointer() {
        BusyPointer::setHook(RecordBusy);
        g_busyOn = g_busyOff = 0;
        const QString path = dir_->filePath(QStringLiteral("busy.dat"));
        BusyCheckingPrompt prompt;
        QVERIFY(WriteLabelFileReporting(ExampleSheet(), path, prompt));
        // The counts must be equal after a call: the pointer is switched on once and off once for
        // each file.
        QCOMPARE(g_busyOn, 1);
        QCOMPARE(g_busyOff, 1);
        LabelSheet sheet;
        QVERIFY(ReadLabelFileReporting(sheet, path, prompt));
        QCOMPARE(g_busyOn, 2);
        QCOMPARE(g_busyOff, 2);
        LabelSheet refused = ExampleSheet();
        refused.Texts[0].set(0, QStringLiteral("¥"));
        QVERIFY(!WriteLabelFileReporting(refused, path, prompt));
        // The refusals come from different stages: the yen sign is found in the sheet, while the
        // folder fails as a target. In both cases the message may appear only after the pointer is
        // back to normal.
        QVERIFY(!WriteLabelFileReporting(ExampleSheet(), dir_->path(), prompt));
        QCOMPARE(prompt.asked.size(), 2);
        QCOMPARE(prompt.askedWhileBusy, 0);
        QVERIFY(!g_busyNow);
        // The hook is not tied to this test, so it is removed here to keep RecordBusy from being
        // called afterwards.
        BusyPointer::setHook(nullptr);
    }

private:
    std::unique_ptr<QTemporaryDir> dir_; // a fresh folder for every test and row
};

QTEST_GUILESS_MAIN(TestLabelFile)
#include "test_label_file.moc"
