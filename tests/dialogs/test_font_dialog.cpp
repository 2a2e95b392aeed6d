// The font dialog of the item settings, driven as a user drives it: picking
// in the lists, typing into the boxes, OK and キャンセル.
#include "dialog_fixture.h"
#include "model/label_sheet.h"
#include "render/font_faces.h"
#include "render/fonts.h"
#include "ui/dialogs/font_dialog.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace torvan;
using namespace torvan::test;

namespace {

const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

QListWidget* List(const QWidget* dialog, const char* name) {
    return Find<QListWidget>(dialog, QString::fromLatin1(name));
}

QLineEdit* Box(const QWidget* dialog, const char* name) {
    return Find<QLineEdit>(dialog, QString::fromLatin1(name));
}

QPushButton* Ok(const QWidget* dialog) {
    return Find<QPushButton>(dialog, QStringLiteral("cmdOk"));
}

// Clicks the entry of a list that reads text, scrolled into view first.
void Pick(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        qFatal("no entry %s in %s", qPrintable(text), qPrintable(list->objectName()));
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(found.first()).center());
}

// Replaces the text of a box with typed keys.
void Retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    TypeKeys(box, text);
}

// The dialog shown, not yet run, for tests that look at it while it is open.
struct ShownDialog {
    explicit ShownDialog(const FontChoice& preset) : dialog(preset) {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            qFatal("the font dialog did not show");
    }
    dialogs::FontDialog dialog;
};

// Runs ChooseFont from preset, lets drive act on the open dialog, and then
// presses the button named finish ("cmdOk" or "cmdCancel").
bool RunChooseFont(FontChoice& choice, const std::function<void(QWidget*)>& drive,
                   const QString& finish = QStringLiteral("cmdOk")) {
    WhenModalShows([&](QWidget* w) {
        drive(w);
        Click(Find<QPushButton>(w, finish));
    });
    return ChooseFont(nullptr, choice);
}

} // namespace

class TestFontDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    // The dialog opens showing exactly the preset: a Windows face name as it
    // is, a fractional size, the style; nothing is rounded to what the face
    // has.
    void presetIsShown_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<float>("size");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("styleShown");
        QTest::addColumn<QString>("sizeShown");
        QTest::addColumn<QString>("listedFace");
        QTest::newRow("factory item")
            << kPGothic << 10.5f << int(kStyleItalic) << QStringLiteral("斜体")
            << QStringLiteral("10.5") << kPGothic;
        QTest::newRow("installed face")
            << QStringLiteral("DejaVu Sans") << 12.0f << int(kStyleBoldItalic)
            << QStringLiteral("太字 斜体") << QStringLiteral("12") << QStringLiteral("DejaVu Sans");
        // A face's English name finds the face under its Japanese one.
        QTest::newRow("unlisted size, English name")
            << QStringLiteral("IPAMincho") << 11.25f << int(kStyleBold) << QStringLiteral("太字")
            << QStringLiteral("11.25") << QStringLiteral("IPA明朝");
        QTest::newRow("face not on this system, no style")
            << QStringLiteral("Arial Unicode MS") << 9.0f << 7 << QStringLiteral("標準")
            << QStringLiteral("9") << QStringLiteral("Arial Unicode MS");
    }
    void presetIsShown() {
        QFETCH(QString, name);
        QFETCH(float, size);
        QFETCH(int, style);
        QFETCH(QString, styleShown);
        QFETCH(QString, sizeShown);
        QFETCH(QString, listedFace);
        ShownDialog shown({name, size, style});
        const QWidget* d = &shown.dialog;
        QCOMPARE(d->windowTitle(), QStringLiteral("フォントの指定"));
        QCOMPARE(Box(d, "txtFontName")->text(), name);
        QCOMPARE(List(d, "lstFontName")->currentItem()->text(), listedFace);
        QCOMPARE(Box(d, "txtFontStyle")->text(), styleShown);
        QCOMPARE(List(d, "lstFontStyle")->currentItem()->text(), styleShown);
        QCOMPARE(Box(d, "txtFontSize")->text(), sizeShown);
        QListWidgetItem* listed = List(d, "lstFontSize")->currentItem();
        QCOMPARE(listed ? listed->text() : QString(), size == 11.25f ? QString() : sizeShown);
        QVERIFY(Ok(d)->isEnabled());
        QCOMPARE(Find<QPushButton>(d, QStringLiteral("cmdCancel"))->text(),
                 QStringLiteral("キャンセル"));
    }

    // Every face offers the four styles, also a face that has one Regular
    // file only; the sample draws the chosen style, emboldened and slanted.
    void everyFaceOffersFourStyles_data() {
        QTest::addColumn<QString>("face");
        QTest::newRow("Japanese, one file") << QStringLiteral("IPA Pゴシック");
        QTest::newRow("Windows name") << QStringLiteral("ＭＳ 明朝");
        QTest::newRow("Latin, four files") << QStringLiteral("DejaVu Serif");
    }
    void everyFaceOffersFourStyles() {
        QFETCH(QString, face);
        ShownDialog shown({QStringLiteral("DejaVu Sans"), 12, kStyleRegular});
        QWidget* d = &shown.dialog;
        Pick(List(d, "lstFontName"), face);
        QListWidget* styles = List(d, "lstFontStyle");
        QStringList offered;
        for (int i = 0; i < styles->count(); ++i)
            offered << styles->item(i)->text();
        QCOMPARE(offered, QStringList({QStringLiteral("標準"), QStringLiteral("斜体"),
                                       QStringLiteral("太字"), QStringLiteral("太字 斜体")}));
        Pick(styles, QStringLiteral("太字 斜体"));
        Pick(List(d, "lstFontSize"), QStringLiteral("20"));
        auto* sample = Find<QLabel>(d, QStringLiteral("lblSample"));
        QVERIFY(sample->text().contains(QStringLiteral("あ")));
        QVERIFY(sample->text().contains(QLatin1Char('A')));
        const QFontInfo drawn(sample->font());
        QCOMPARE(drawn.family(), QFontInfo(QFont(face)).family());
        QVERIFY(drawn.bold());
        QVERIFY(drawn.italic());
        QCOMPARE(sample->font().pointSizeF(), 20.0);
        QCOMPARE(shown.dialog.choice(), (FontChoice{face, 20, kStyleBoldItalic}));
    }

    // One face, one name, whatever the desktop's language (this test runs
    // under C.UTF-8 and ja_JP.UTF-8): the Japanese family name; the English
    // one and foundries never appear in the list.
    void oneNamePerFace() {
        ShownDialog shown({QStringLiteral("IPAGothic"), 12, kStyleRegular});
        QWidget* d = &shown.dialog;
        QStringList listed;
        for (int i = 0; i < List(d, "lstFontName")->count(); ++i)
            listed << List(d, "lstFontName")->item(i)->text();
        QCOMPARE(listed.count(QStringLiteral("IPAゴシック")), 1);
        for (const char* english : {"IPAGothic", "IPAPGothic", "IPAMincho", "IPAPMincho"})
            QVERIFY2(!listed.contains(QString::fromLatin1(english)), english);
        QVERIFY(listed.contains(QStringLiteral("IPA Pゴシック")));
        QVERIFY(listed.contains(QStringLiteral("ＭＳ Ｐゴシック")));
        for (const QString& name : listed)
            QVERIFY2(!name.contains(QLatin1Char('[')), qPrintable(name));
        QCOMPARE(List(d, "lstFontName")->currentItem()->text(), QStringLiteral("IPAゴシック"));
        QVERIFY(Ok(d)->isEnabled());
        QCOMPARE(shown.dialog.choice().name, QStringLiteral("IPAゴシック"));
        // A Windows face typed in its Latin spelling, a face with its
        // foundry: the one listed name.
        Retype(Box(d, "txtFontName"), QStringLiteral("MS PGothic"));
        QVERIFY(Ok(d)->isEnabled());
        QCOMPARE(shown.dialog.choice().name, QStringLiteral("ＭＳ Ｐゴシック"));
        Retype(Box(d, "txtFontName"), QStringLiteral("DejaVu Sans [foundry]"));
        QCOMPARE(shown.dialog.choice().name, QStringLiteral("DejaVu Sans"));
    }

    // Fonts that share a family name are one face; its name is the one the
    // fonts give for Japanese, else the first; a foundry goes.
    void facesOfFamilyNames() {
        const QList<FontFace> faces = FacesOfFamilyNames({
            {{QStringLiteral("IPAGothic"), QStringLiteral("en")},
             {QStringLiteral("IPAゴシック"), QStringLiteral("ja")}},
            {{QStringLiteral("IPAGothic [foundry]"), QString()}},
            {{QStringLiteral("Z003"), QStringLiteral("en")}},
            {{QStringLiteral("Z003 [urw]"), QString()}},
            {{QStringLiteral("Nimbus Mono PS [UKWN]"), QString()}},
        });
        QCOMPARE(faces.size(), 3);
        QCOMPARE(faces[0].name, QStringLiteral("IPAゴシック"));
        QCOMPARE(faces[0].names,
                 (QStringList{QStringLiteral("IPAゴシック"), QStringLiteral("IPAGothic")}));
        QCOMPARE(faces[1].name, QStringLiteral("Nimbus Mono PS"));
        QCOMPARE(faces[2].name, QStringLiteral("Z003"));
        QCOMPARE(FindFontFace(faces, QStringLiteral("ipagothic")), &faces[0]);
        QVERIFY(!FindFontFace(faces, QStringLiteral("IPA")));
    }

    // Every choice the user makes is taken, also one equal to what the
    // dialog showed; OK with no choice keeps the preset exactly.
    void choicesAreTaken_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("name");
        QTest::addColumn<float>("size");
        QTest::addColumn<int>("style");
        QTest::newRow("OK alone") << QString() << QString() << kPGothic << 10.5f
                                  << int(kStyleItalic);
        QTest::newRow("upright") << "style" << QStringLiteral("標準") << kPGothic << 10.5f
                                 << int(kStyleRegular);
        QTest::newRow("bold") << "style" << QStringLiteral("太字") << kPGothic << 10.5f
                              << int(kStyleBold);
        QTest::newRow("listed 11")
            << "size" << QStringLiteral("11") << kPGothic << 11.0f << int(kStyleItalic);
        QTest::newRow("typed 10.5")
            << "type size" << QStringLiteral("10.5") << kPGothic << 10.5f << int(kStyleItalic);
        QTest::newRow("typed 7.25")
            << "type size" << QStringLiteral("7.25") << kPGothic << 7.25f << int(kStyleItalic);
        QTest::newRow("other face") << "face" << QStringLiteral("IPA P明朝")
                                    << QStringLiteral("IPA P明朝") << 10.5f << int(kStyleItalic);
        QTest::newRow("typed English name of a Japanese face")
            << "type face" << QStringLiteral("ipagothic") << QStringLiteral("IPAゴシック") << 10.5f
            << int(kStyleItalic);
        QTest::newRow("typed face, other case")
            << "type face" << QStringLiteral("dejavu serif") << QStringLiteral("DejaVu Serif")
            << 10.5f << int(kStyleItalic);
    }
    void choicesAreTaken() {
        QFETCH(QString, action);
        QFETCH(QString, value);
        QFETCH(QString, name);
        QFETCH(float, size);
        QFETCH(int, style);
        FontChoice choice{kPGothic, 10.5f, kStyleItalic};
        const bool chosen = RunChooseFont(choice, [&](QWidget* d) {
            if (action == QLatin1String("style"))
                Pick(List(d, "lstFontStyle"), value);
            else if (action == QLatin1String("size"))
                Pick(List(d, "lstFontSize"), value);
            else if (action == QLatin1String("type size"))
                Retype(Box(d, "txtFontSize"), value);
            else if (action == QLatin1String("face"))
                Pick(List(d, "lstFontName"), value);
            else if (action == QLatin1String("type face"))
                Retype(Box(d, "txtFontName"), value);
        });
        QVERIFY(chosen);
        QCOMPARE(choice, (FontChoice{name, size, style}));
    }

    // キャンセル keeps everything, whatever was chosen before it.
    void cancelKeepsTheValues() {
        FontChoice choice{kPGothic, 10.5f, kStyleItalic};
        const bool chosen = RunChooseFont(
            choice,
            [](QWidget* d) {
                Pick(List(d, "lstFontName"), QStringLiteral("DejaVu Serif"));
                Pick(List(d, "lstFontStyle"), QStringLiteral("太字"));
                Retype(Box(d, "txtFontSize"), QStringLiteral("30"));
            },
            QStringLiteral("cmdCancel"));
        QVERIFY(!chosen);
        QCOMPARE(choice, (FontChoice{kPGothic, 10.5f, kStyleItalic}));
    }

    // The size box takes digits and one decimal point; OK waits for a size
    // from 1 to 1638 points and for a face that the list holds.
    void sizeAndFaceEntry_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("complete");
        QTest::newRow("10.5") << QString() << QStringLiteral("10.5") << QStringLiteral("10.5")
                              << true;
        QTest::newRow("letters and minus refused")
            << QString() << QStringLiteral("-1x2") << QStringLiteral("12") << true;
        QTest::newRow("second point refused")
            << QString() << QStringLiteral("1.2.5") << QStringLiteral("1.25") << true;
        QTest::newRow("empty") << QString() << QString() << QString() << false;
        QTest::newRow("zero") << QString() << QStringLiteral("0") << QStringLiteral("0") << false;
        QTest::newRow("too big") << QString() << QStringLiteral("1639") << QStringLiteral("1639")
                                 << false;
        QTest::newRow("largest") << QString() << QStringLiteral("1638") << QStringLiteral("1638")
                                 << true;
        QTest::newRow("unknown face") << QStringLiteral("No Such Face") << QStringLiteral("12")
                                      << QStringLiteral("12") << false;
    }
    void sizeAndFaceEntry() {
        QFETCH(QString, face);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, complete);
        ShownDialog open({QStringLiteral("DejaVu Sans"), 9, kStyleRegular});
        QWidget* d = &open.dialog;
        if (!face.isEmpty())
            Retype(Box(d, "txtFontName"), face);
        Retype(Box(d, "txtFontSize"), typed);
        QCOMPARE(Box(d, "txtFontSize")->text(), shown);
        QCOMPARE(Ok(d)->isEnabled(), complete);
        // Enter in a box is OK: it closes the dialog only with a whole choice.
        QTest::keyClick(Box(d, "txtFontSize"), Qt::Key_Return);
        QCOMPARE(open.dialog.result() == QDialog::Accepted, complete);
    }

    // Typing a face's first letters, in any of its languages, moves the
    // list to it; the typed text stays as typed until the user picks.
    void typingAFaceMovesTheList() {
        ShownDialog open({QStringLiteral("DejaVu Sans"), 9, kStyleRegular});
        QWidget* d = &open.dialog;
        Retype(Box(d, "txtFontName"), QStringLiteral("ipapm"));
        QCOMPARE(List(d, "lstFontName")->currentItem()->text(), QStringLiteral("IPA P明朝"));
        QCOMPARE(Box(d, "txtFontName")->text(), QStringLiteral("ipapm"));
        QVERIFY(!Ok(d)->isEnabled());
    }
};

QTEST_MAIN(TestFontDialog)
#include "test_font_dialog.moc"
