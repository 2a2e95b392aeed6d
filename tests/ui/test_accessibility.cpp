// The windows as a screen reader sees them (Qt's accessibility interfaces):
// every control that takes the keyboard focus has a name, in every window
// and dialog of both programs, and the controls without a caption of their
// own are named after what they change.
#include "../dialogs/dialog_fixture.h"
#include "files/label_csv.h"
#include "main_window_fixture.h"
#include "remover/about_box.h"
#include "remover/main_window.h"
#include "ui/dialogs/copy_dialog.h"
#include "ui/dialogs/font_dialog.h"
#include "ui/dialogs/grid_dialog.h"
#include "ui/dialogs/label_choice_dialog.h"
#include "ui/dialogs/text_import_dialog.h"
#include "ui/main/about_box.h"
#include "window_placement/twips.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace torvan;
using namespace torvan::test;

namespace {

// Filled over one whole recursive walk; the count shows that the walk met controls at all.
struct Names {
    int focusable = 0;
    QStringList unnamed; // the object names of focusable controls without a name
};

// Goes depth first through the accessibility tree below the node and adds to the same names at
// every level. The node itself is not counted, only what lies under it.
void Walk(QAccessibleInterface* node, Names& names) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child)
            continue;
        // The controls, not the items inside a list or table.
        const bool control =
            child->object() && child->object()->isWidgetType() && child->object() != node->object();
        // Hidden controls are passed over, since the focus cannot reach them in the state the
        // window is in.
        const QAccessible::State state = child->state();
        if (control && state.focusable && !state.invisible) {
            ++names.focusable;
            // A name of blanks counts as none. The role is added in hexadecimal, so a control
            // without an object name can still be recognised: an unnamed edit box reads "/2a".
            if (child->text(QAccessible::Name).trimmed().isEmpty())
                names.unnamed << (child->object() ? child->object()->objectName() : QString()) +
                                     QLatin1Char('/') + QString::number(child->role(), 16);
        }
        // Done for containers and hidden nodes too, because a control that takes the focus may lie
        // at any depth.
        Walk(child, names);
    }
}

Names NamesIn(QWidget* window) {
    Names names;
    Walk(QAccessible::queryAccessibleInterface(window), names);
    return names;
}

// Qt's accessibility cache owns the interface, so callers must not delete it.
QAccessibleInterface* Accessible(QWidget* parent, const QString& name) {
    return QAccessible::queryAccessibleInterface(Find<QWidget>(parent, name));
}

// The one-line caption a control shows, without its mnemonic mark.
QString CaptionOf(const QWidget* w) {
    QString text;
    // A label that wraps its words may use several lines, so its full text width says nothing
    // about whether it fits.
    if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->wordWrap())
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w);
             button && !qobject_cast<const QToolButton*>(w)) // tool buttons show pictures
        text = button->text();
    // Line breaks and rich text cannot be measured as one plain line; the empty result makes the
    // caller skip the control.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('<')))
        return {};
    // Removes an ampersand only when another character than an ampersand follows. "&Open" becomes
    // "Open", and "A && B" becomes "A & B", because the first of the pair stays and the second
    // goes.
    return text.remove(QRegularExpression(QStringLiteral("&(?=[^&])"))).trimmed();
}

// The room a control gives its caption.
QSize CaptionRoom(const QWidget* w) {
    // A button's style takes part of its area for the frame or for the box or circle beside the
    // text, so the style is asked for what is left. Other kinds of button count with their full
    // size.
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<const QCheckBox*>(w))
            contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<const QRadioButton*>(w))
            contents = QStyle::SE_RadioButtonContents;
        else if (!qobject_cast<const QPushButton*>(w))
            return w->size();
        return w->style()->subElementRect(contents, &option, w).size();
    }
    // The cast holds because this is called only for controls with a caption from CaptionOf, which
    // are labels or buttons.
    return static_cast<const QLabel*>(w)->contentsRect().size();
}

// Just enough of a parent for the copy dialogs to open: label 0 and item 0 are the source, 12
// labels are offered, and a copy or a refresh does nothing.
struct FakeCopyParent : CopyParent {
    int currentLabel() const override { return 0; }
    int copySourceItem() const override { return 0; }
    int offeredLabelCount() const override { return 12; }
    void copySourceTo(const QList<CellRef>&) override {}
    void refreshRows(const QList<int>&) override {}
};

// A window of either program, made, and what it lives on.
struct Made {
    // The owner is held without its type, yet shared_ptr still destroys it as what it was made as.
    // One return type thus serves dialogs, main windows and whole fixtures.
    QWidget* window = nullptr;
    std::shared_ptr<void> keep;
    // Not explicit, so that a factory can return its unique_ptr directly. The window must stay
    // declared before keep: members are initialised in that order, and w.get() would give null
    // after the move.
    template <typename W> Made(std::unique_ptr<W> w) : window(w.get()), keep(std::move(w)) {}
    // For a window that belongs to something larger, which has to live as long as the window is
    // used.
    Made(QWidget* w, std::shared_ptr<void> owner) : window(w), keep(std::move(owner)) {}
};
using MakeWindow = std::function<Made(FakeHost&)>;

} // namespace

// Lets a test data column carry the factories. It stands outside the namespaces, as the macro
// demands, and before the first use of the type.
Q_DECLARE_METATYPE(MakeWindow)

class TestAccessibility : public QObject {
    Q_OBJECT
    TempConfig config;
    // A member rather than a local, because the factories in the data rows use it long after
    // addWindows has returned.
    FakeCopyParent copyParent;

private Q_SLOTS:
    void everyFocusableControlHasAName_data() { addWindows(); }
    void everyFocusableControlHasAName() {
        QFETCH(MakeWindow, make);
        // Declared before the window so that it is destroyed after it; the dialogs are built on
        // what the host provides.
        FakeHost host;
        const Made made = make(host);
        made.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(made.window));
        const Names names = NamesIn(made.window);
        qInfo("%s: %d focusable controls, %d without a name", QTest::currentDataTag(),
              names.focusable, int(names.unnamed.size()));
        // Without this, a window whose tree came out empty would pass, having no unnamed control
        // either.
        QVERIFY(names.focusable > 0);
        QVERIFY2(names.unnamed.isEmpty(), qPrintable(names.unnamed.join(QLatin1Char(' '))));
    }

    // Run at 96 and at 144 dpi: the twips of the layouts follow the screen's
    // resolution, so every caption fits its control as the text grows.
    void noCaptionIsCut_data() { addWindows(); }
    void noCaptionIsCut() {
        QFETCH(MakeWindow, make);
        FakeHost host;
        const Made made = make(host);
        made.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(made.window));
        // A twip is 1/1440 inch, so 96 dpi gives 15 twips per pixel and 144 dpi gives 10. If this
        // fails, the layout was scaled for another resolution and the sizes below mean little.
        QCOMPARE(TwipsPerPixel(), 1440.0 / made.window->screen()->logicalDotsPerInchX());
        QStringList cut;
        for (QWidget* w : made.window->findChildren<QWidget*>()) {
            // Skips what is hidden inside the window, such as the pages of other tabs, and
            // children that are windows of their own.
            if (!w->isVisibleTo(made.window) || w->window() != made.window)
                continue;
            const QString text = CaptionOf(w);
            if (text.isEmpty())
                continue;
            const QSize needed(w->fontMetrics().horizontalAdvance(text), w->fontMetrics().height());
            const QSize room = CaptionRoom(w);
            // The width has to fit exactly, the height may be short by two pixels: text 16 high
            // passes in a room of 14 and is reported in one of 13.
            if (needed.width() > room.width() || needed.height() > room.height() + 2)
                cut << QStringLiteral("%1 \"%2\" %3x%4 in %5x%6")
                           .arg(w->objectName(), text)
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(room.width())
                           .arg(room.height());
        }
        // All cut captions of a window are gathered first, so one run names them all with the
        // needed and the given size.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }

private:
    // The rows hold factories, not windows: each window is made only when its row runs, with that
    // test's own host. Both data functions use this list, so a window added here gets both checks.
    void addWindows() {
        QTest::addColumn<MakeWindow>("make");
        QTest::newRow("frmTextEdit") << MakeWindow([](FakeHost& host) -> Made {
            return std::make_unique<TextEditDialog>(host.textEdit(), host.window());
        });
        QTest::newRow("frmItemSetting") << MakeWindow([](FakeHost& host) -> Made {
            return std::make_unique<ItemSettingDialog>(host.itemSetting(), host.window());
        });
        QTest::newRow("frmPosCorrect") << MakeWindow([](FakeHost& host) -> Made {
            return std::make_unique<PosCorrectDialog>(host.posCorrect(), host.window());
        });
        QTest::newRow("frmGridSetting") << MakeWindow([](FakeHost& host) -> Made {
            return std::make_unique<GridSettingDialog>(GridSettings{}, host.promptData, nullptr,
                                                       nullptr, host.window());
        });
        // One dialog class serves both kinds. The kind is captured by value, since the loop is
        // over when the factory runs.
        for (const CopyKind kind : {CopyKind::Texts, CopyKind::Settings}) {
            QTest::newRow(kind == CopyKind::Texts ? "frmItemCopy" : "frmSettingCopy")
                << MakeWindow([this, kind](FakeHost& host) -> Made {
                       auto copy = std::make_unique<CopyDialog>(kind, copyParent, host.promptData,
                                                                host.window());
                       copy->PrepareCopyDialog();
                       return copy;
                   });
        }
        QTest::newRow("フォントの指定") << MakeWindow([](FakeHost&) -> Made {
            return std::make_unique<dialogs::FontDialog>(
                FontChoice{QStringLiteral("ＭＳ Ｐゴシック"), 12.0f, 0}, nullptr);
        });
        QTest::newRow("frmLabelChoice") << MakeWindow([](FakeHost& host) -> Made {
            // The result is used without a check, so the host's sheet must carry the name of a
            // stock in the catalogue.
            const LabelStock* stock = FindStock(host.sheetData.LabelStyle);
            return std::make_unique<LabelChoiceDialog>(host.sheetData, *stock, LabelChoice(),
                                                       host.window());
        });
        QTest::newRow("frmTextImport") << MakeWindow([](FakeHost&) -> Made {
            return std::make_unique<TextImportDialog>(
                ParseCsvBytes(QStringLiteral("第１巻,夏\n").toUtf8()), 12);
        });
        QTest::newRow("frmAbout") << MakeWindow([](FakeHost& host) -> Made {
            return std::make_unique<AboutBox>(QStringLiteral("3.02"), host.window());
        });
        // The whole fixture is the owner here, because the window works with the store and the
        // prompt inside it.
        QTest::newRow("frmMain") << MakeWindow([](FakeHost&) -> Made {
            auto main = std::make_shared<MainWindowFixture>();
            return Made(main->window.get(), main);
        });
        QTest::newRow("Purvex frmMain")
            << MakeWindow([](FakeHost&) -> Made { return std::make_unique<purvex::MainWindow>(); });
        QTest::newRow("Purvex frmAbout") << MakeWindow([](FakeHost& host) -> Made {
            return std::make_unique<purvex::AboutBox>(host.window());
        });
    }

private Q_SLOTS:

    // The controls without a caption of their own are named after the item
    // and what they change; captions stay as they are.
    void namesOfTheItemSettings() {
        FakeHost host;
        // Red is the lowest byte of the colour, so 0x0000FF on the second item has to be read as
        // red 255, green 0, blue 0.
        host.sheetData.Attributes[0].FontColor[1] = 0x0000FF;
        ItemSettingDialog d(host.itemSetting(), host.window());
        // Object names count from 0 and spoken names from 1. A single digit is full width, as in
        // 項目１, while 10 is written in half-width digits.
        QCOMPARE(Accessible(&d, "txtUpperLineStartPoi_0")->text(QAccessible::Name),
                 QStringLiteral("項目１ 上から（㎜）"));
        QCOMPARE(Accessible(&d, "txtLeftLineStartPoi_9")->text(QAccessible::Name),
                 QStringLiteral("項目10 左から（㎜）"));
        // The accessible name is set apart from the caption: the button still shows "Copy" while a
        // screen reader hears which item it copies.
        QCOMPARE(Find<QPushButton>(&d, QStringLiteral("cmdCommonItem_0"))->text(),
                 QStringLiteral("Copy"));
        QCOMPARE(Accessible(&d, "cmdCommonItem_0")->text(QAccessible::Name),
                 QStringLiteral("項目１を複写"));
        // A label by its object name, but it has to present itself as a button and carry the
        // current size in its name.
        QAccessibleInterface* size = Accessible(&d, "lblFontSize_0");
        QCOMPARE(size->role(), QAccessible::Button);
        QCOMPARE(size->text(QAccessible::Name), QStringLiteral("項目１ サイズ 12"));
        QCOMPARE(Accessible(&d, "picFontColor_1")->text(QAccessible::Name),
                 QStringLiteral("項目２ 色 赤 255 緑 0 青 0"));
        // Pressing the button by its action opens the chooser as a click does.
        QString opened;
        // Set up before the press, since the dialog runs its own event loop inside doAction. The
        // driver closes it from there, and only then does the comparison below get its turn.
        WhenModalShows([&](QWidget* font) {
            opened = font->windowTitle();
            static_cast<QDialog*>(font)->reject();
        });
        size->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(opened, QStringLiteral("フォントの指定"));
    }

    // A change of tab in 項目の入力 names the label in the tab and the boxes.
    void namesCarryTheLabel() {
        FakeHost host;
        TextEditDialog d(host.textEdit(), host.window());
        // The same edit box serves every label, so its name must change with the tab; the
        // interface is asked again after the switch.
        auto* box = Find<QLineEdit>(&d, QStringLiteral("txtItemEdit_0"));
        QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name),
                 QStringLiteral("№1 項目１"));
        auto* bar = Find<QWidget>(&d, QStringLiteral("tabTextEdit"))->findChild<QTabBar*>();
        bar->setCurrentIndex(1);
        QCOMPARE(bar->accessibleTabName(1), QStringLiteral("№2 のラベル"));
        QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name),
                 QStringLiteral("№2 項目１"));
    }

    // The sheet is a list of its labels, each read as its number and the
    // texts it prints, in order; it follows the sheet.
    void sheetReadsItsLabels() {
        MainWindowFixture main;
        // The window's live sheet by reference: the changes below go straight into it, without any
        // dialog.
        LabelSheet& sheet = main.window->sheet();
        QAccessibleInterface* paper =
            QAccessible::queryAccessibleInterface(Find<QWidget>(main.window.get(), "picPaper"));
        QCOMPARE(paper->text(QAccessible::Name),
                 QStringLiteral("用紙のプレビュー ") + sheet.LabelStyle.trimmed());
        QVERIFY(paper->state().focusable);

        // One case for each rule: items 0 and 2 are read, item 1 holds only blanks and item 3 has
        // its print flag off. The rest is emptied, so that the whole name can be compared.
        sheet.Texts[0].set(0, QStringLiteral("ビデオ 第１巻"));
        sheet.Texts[0].set(1, QStringLiteral("  "));
        sheet.Texts[0].set(2, QStringLiteral("2026年 夏"));
        sheet.Texts[0].set(3, QStringLiteral("印字しない"));
        sheet.Attributes[0].PrintFlag[3] = 0;
        for (int i = 4; i < kItemCount; ++i)
            sheet.Texts[0].set(i, QString());
        // Index 9 is the last item. The label's other texts are left as they were, so only the end
        // of its name is checked.
        sheet.Texts[1].set(9, QStringLiteral("最後の項目"));
        main.window->RefreshSheetView();
        QCOMPARE(paper->childCount(), int(sheet.LabelCount));
        QCOMPARE(paper->child(0)->role(), QAccessible::ListItem);
        QCOMPARE(paper->child(0)->text(QAccessible::Name),
                 QStringLiteral("№1 ビデオ 第１巻 2026年 夏"));
        QVERIFY(paper->child(1)->text(QAccessible::Name).endsWith(QStringLiteral(" 最後の項目")));
        // Every label's name is its number and its printed texts.
        for (int k = 0; k < paper->childCount(); ++k) {
            // The expected name is built again from the sheet: the number counted from 1, then
            // each trimmed text that is not empty and whose print flag is 1.
            QStringList printed{QStringLiteral("№") + QString::number(k + 1)};
            for (int i = 0; i < kItemCount; ++i) {
                if (sheet.Attributes[k].PrintFlag[i] == 1 && !sheet.Texts[k].trimmed(i).isEmpty())
                    printed << sheet.Texts[k].trimmed(i);
            }
            QCOMPARE(paper->child(k)->text(QAccessible::Name), printed.join(QLatin1Char(' ')));
            // Child and index must lead back to each other, as screen readers use both directions.
            QCOMPARE(paper->indexOfChild(paper->child(k)), k);
        }
        // Each label lies where the sheet shows it: left to right, top down.
        const QRect sheetRect = paper->rect();
        // Accessible rectangles are in screen coordinates, so those of the labels and the paper
        // compare directly.
        QVERIFY(sheetRect.contains(paper->child(0)->rect()));
        QVERIFY(sheetRect.contains(paper->child(paper->childCount() - 1)->rect()));
    }

    // Spin buttons are spin boxes to a screen reader, with the value they change.
    void spinButtonsTellTheirValue() {
        FakeHost host;
        host.sheetData.PosCorrectY = -4;
        PosCorrectDialog d(host.posCorrect(), host.window());
        QAccessibleInterface* spin = Accessible(&d, "SpnYPos");
        QCOMPARE(spin->role(), QAccessible::SpinBox);
        QCOMPARE(spin->text(QAccessible::Name), QStringLiteral("上下の補正（㎜）"));
        QCOMPARE(spin->valueInterface()->currentValue().toInt(), -4);
        QCOMPARE(spin->valueInterface()->minimumValue().toInt(), -30);
        // Increase makes the number smaller here: -4 becomes -5. The text box and the value that
        // is read out must both follow.
        spin->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        QCOMPARE(Find<QLineEdit>(&d, QStringLiteral("txtYPos"))->text(), QStringLiteral("-5"));
        QCOMPARE(spin->text(QAccessible::Value), QStringLiteral("-5"));
    }
};

// Makes a QApplication before the test object, which the widgets in these tests need.
QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
