// The choice of labels for a print of chosen labels, on real widgets, clicked
// as a user clicks.

#include "ui/dialogs/label_choice_dialog.h"

#include "dialog_fixture.h"
#include "model/stock_catalogue.h"

#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace torvan;
using namespace torvan::test;

namespace {

const LabelStock& Stock(int index) {
    return StockCatalogue()[size_t(index)];
}

LabelChoice Labels(std::initializer_list<int> labels) {
    LabelChoice choice;
    for (int k : labels)
        choice.set(k);
    return choice;
}

// A toggle's caption on one line (the text may stand on a second line).
QString Caption(const QToolButton* toggle) {
    return toggle->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QPushButton* Button(QWidget* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
}

} // namespace

class LabelChoiceDialogTest : public QObject {
    Q_OBJECT

private slots:
    // The map is laid out as the sheet: columns and rows as on paper,
    // numbered along the rows, one toggle per label of the stock.
    void mapLaidOutAsTheSheet_data() {
        QTest::addColumn<int>("stock");
        for (int s = 0; s < kStockCount; ++s)
            QTest::newRow(qPrintable(Stock(s).name())) << s;
    }
    void mapLaidOutAsTheSheet() {
        QFETCH(int, stock);
        FakeHost host(Stock(stock).name());
        LabelChoiceDialog dialog(host.sheetData, Stock(stock), LabelChoice().set(), host.window());
        const StockLayout& layout = *Stock(stock).layout;
        QCOMPARE(dialog.findChildren<QToolButton*>().size(), Stock(stock).labelCount);
        QVERIFY(!dialog.labelToggle(Stock(stock).labelCount));
        for (int k = 0; k < Stock(stock).labelCount; ++k) {
            QToolButton* toggle = dialog.labelToggle(k);
            QVERIFY(toggle);
            QVERIFY(Caption(toggle).startsWith(QStringLiteral("✔ №%1 ").arg(k + 1)));
            QVERIFY(toggle->isChecked());
            const int column = k % layout.columns;
            const int row = k / layout.columns;
            QToolButton* first = dialog.labelToggle(0);
            if (column > 0)
                QVERIFY(toggle->x() > dialog.labelToggle(k - 1)->geometry().right());
            else
                QCOMPARE(toggle->x(), first->x());
            if (row > 0)
                QVERIFY(toggle->y() > dialog.labelToggle(k - layout.columns)->geometry().bottom());
            else
                QCOMPARE(toggle->y(), first->y());
        }
    }

    // A label whose printed items are all blank is marked 空; an item that
    // is not printed does not count.
    void emptyLabelsMarked() {
        FakeHost host(Stock(9).name());
        LabelSheet& sheet = host.sheetData;
        for (int k = 0; k < kLabelCapacity; ++k) {
            for (int i = 0; i < kItemCount; ++i)
                sheet.Texts[k].set(i, QString());
            sheet.Attributes[k].PrintFlag.fill(1);
        }
        sheet.Texts[0].set(0, QStringLiteral("題名"));
        sheet.Texts[1].set(3, QStringLiteral("　x　"));
        sheet.Texts[2].set(0, QStringLiteral("　 　")); // blanks only
        sheet.Texts[3].set(0, QStringLiteral("印刷しない"));
        sheet.Attributes[3].PrintFlag[0] = 0;
        LabelChoiceDialog dialog(sheet, Stock(9), LabelChoice().set(), host.window());
        const auto marked = [&](int k) {
            return dialog.labelToggle(k)->text().contains(QStringLiteral("空"));
        };
        QVERIFY(!marked(0));
        QVERIFY(!marked(1));
        QVERIFY(marked(2));
        QVERIFY(marked(3));
        QVERIFY(marked(9));
        QCOMPARE(Caption(dialog.labelToggle(0)), QStringLiteral("✔ №1 題名"));
    }

    // Each label shows its first printed text beside its number, cut to the
    // toggle; a ticked one shows a tick and a bold caption, and loses both
    // when it is clicked.
    void firstTextAndTick() {
        FakeHost host(Stock(9).name());
        LabelSheet& sheet = host.sheetData;
        for (int k = 0; k < kLabelCapacity; ++k)
            sheet.Attributes[k].PrintFlag.fill(1);
        sheet.Texts[0].set(0, QStringLiteral("  ローマの休日  "));
        sheet.Texts[1].set(0, QStringLiteral("印刷しない題"));
        sheet.Attributes[1].PrintFlag[0] = 0;
        sheet.Texts[1].set(2, QStringLiteral("第２話"));
        sheet.Texts[2].set(0, QStringLiteral("長").repeated(60));
        LabelChoiceDialog dialog(sheet, Stock(9), Labels({0, 1, 2}), host.window());
        QToolButton* first = dialog.labelToggle(0);
        QCOMPARE(Caption(first), QStringLiteral("✔ №1 ローマの休日"));
        QVERIFY(first->font().bold());
        QCOMPARE(Caption(dialog.labelToggle(1)), QStringLiteral("✔ №2 第２話"));
        QToolButton* longOne = dialog.labelToggle(2);
        QVERIFY(Caption(longOne).startsWith(QStringLiteral("✔ №3 長")));
        QVERIFY(longOne->text().endsWith(QStringLiteral("…")));
        for (const QString& line : longOne->text().split(QLatin1Char('\n')))
            QVERIFY(QFontMetrics(longOne->font()).horizontalAdvance(line) <= longOne->width());
        QVERIFY(!dialog.labelToggle(3)->font().bold());
        QVERIFY(!dialog.labelToggle(3)->text().contains(QStringLiteral("✔")));

        dialog.show();
        Click(first);
        QVERIFY(!first->isChecked());
        QVERIFY(!first->text().contains(QStringLiteral("✔")));
        QVERIFY(Caption(first).endsWith(QStringLiteral("№1 ローマの休日")));
        QVERIFY(!first->font().bold());
    }

    // The choice is made with clicks; 印刷 is disabled while nothing is
    // ticked; the dialog opens with the choice it is given.
    void choiceByClicks() {
        FakeHost host(Stock(9).name());
        std::optional<LabelChoice> result;
        bool printDisabledWhenNone = false;
        bool openedWithChoice = false;
        WhenModalShows([&](QWidget* modal) {
            auto* dialog = static_cast<LabelChoiceDialog*>(modal);
            openedWithChoice = dialog->choice() == Labels({2, 5});
            Click(Button(modal, "cmdClearAll"));
            printDisabledWhenNone =
                !Button(modal, "cmdPrint")->isEnabled() && dialog->choice().none();
            Click(dialog->labelToggle(4));
            Click(dialog->labelToggle(7));
            Click(dialog->labelToggle(7));
            Click(dialog->labelToggle(8));
            QVERIFY(Button(modal, "cmdPrint")->isEnabled());
            Click(Button(modal, "cmdPrint"));
        });
        result = ChooseLabels(host.sheetData, Stock(9), Labels({2, 5}), host.window());
        QVERIFY(openedWithChoice);
        QVERIFY(printDisabledWhenNone);
        QVERIFY(result);
        QCOMPARE(*result, Labels({4, 8}));
    }

    void selectAllThenCancel() {
        FakeHost host(Stock(0).name());
        LabelChoice shown;
        WhenModalShows([&](QWidget* modal) {
            Click(Button(modal, "cmdSelectAll"));
            shown = static_cast<LabelChoiceDialog*>(modal)->choice();
            Click(Button(modal, "cmdCancel"));
        });
        QVERIFY(!ChooseLabels(host.sheetData, Stock(0), Labels({1}), host.window()));
        QCOMPARE(int(shown.count()), Stock(0).labelCount);
        // Escape is cancel too.
        WhenModalShows([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QVERIFY(!ChooseLabels(host.sheetData, Stock(0), Labels({1}), host.window()));
    }
};

QTEST_MAIN(LabelChoiceDialogTest)
#include "test_label_choice_dialog.moc"
