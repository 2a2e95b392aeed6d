// The help viewer over this build's help file, driven as a user drives it:
// every keyword opens its page with one click (several pages offer the
// choice), every link of every page resolves, the index reads in reading
// order and filters, the contents follow the page, back and forward, the
// stylesheet, and missing or damaged help files.

#include "ui/help/help_file.h"
#include "ui/help/help_viewer.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextTable>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace torvan;

namespace {

const QString kHelpDir = QStringLiteral(TORVAN_HELP_DIR);

std::unique_ptr<HelpViewer> OpenViewer() {
    QString error;
    std::unique_ptr<HelpViewer> viewer(HelpViewer::open(kHelpDir, &error));
    if (!viewer)
        qFatal("the build's help file does not open: %s", qPrintable(error));
    viewer->setAttribute(Qt::WA_DeleteOnClose, false);
    viewer->show();
    return viewer;
}

QStringList VisibleKeywords(QListWidget* list) {
    QStringList names;
    for (int row = 0; row < list->count(); ++row) {
        if (!list->item(row)->isHidden())
            names << list->item(row)->text();
    }
    return names;
}

// The targets of the links of the page shown, in the page's order (a link
// may span several fragments of text).
QStringList LinksOfPage(const QTextDocument* document) {
    QStringList links;
    int endOfLast = -1;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = fragment.charFormat().anchorHref();
            if (href.isEmpty())
                continue;
            if (fragment.position() != endOfLast || links.isEmpty() || links.last() != href)
                links << href;
            endOfLast = fragment.position() + fragment.length();
        }
    }
    return links;
}

// Types text into a widget key by key, as an input method commits it.
void Type(QWidget* widget, const QString& text) {
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void Click(QListWidget* list, QListWidgetItem* item) {
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(item).center());
}

QMenu* OpenChoice() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

class TestHelpViewer : public QObject {
    Q_OBJECT

private slots:
    // One click on any keyword opens its page; a keyword with several pages
    // offers their titles beside it, and the one picked opens.
    void everyKeywordOpensItsPageOnOneClick() {
        auto viewer = OpenViewer();
        viewer->showKeywordSearch();
        QListWidget* list = viewer->keywordList();
        const HelpBook& book = viewer->book();
        QCOMPARE(list->count(), int(book.keywords().size()));
        int choices = 0;
        for (int row = 0; row < list->count(); ++row) {
            const HelpKeyword& keyword = book.keywords()[size_t(row)];
            QCOMPARE(list->item(row)->text(), keyword.name);
            viewer->showPage(book.homePage());
            Click(list, list->item(row));
            if (keyword.pages.size() == 1) {
                QVERIFY(!OpenChoice());
                QCOMPARE(viewer->currentPage(), keyword.pages.first());
                continue;
            }
            ++choices;
            QMenu* choice = OpenChoice();
            QVERIFY2(choice, qPrintable(keyword.name));
            QStringList titles;
            for (QAction* action : choice->actions())
                titles << action->text();
            QStringList expected;
            for (const QString& page : keyword.pages)
                expected << book.titleOfPage(page);
            QCOMPARE(titles, expected);
            QCOMPARE(viewer->currentPage(), book.homePage()); // nothing opened yet
            choice->actions().last()->trigger();
            choice->close();
            QCOMPARE(viewer->currentPage(), keyword.pages.last());
        }
        QVERIFY(choices >= 3); // the help has keywords with several pages
    }

    // The index reads as a Japanese index: Latin letters first, then by
    // reading in あいうえお order, not by the code points of the names.
    void indexInReadingOrder() {
        auto viewer = OpenViewer();
        viewer->tabs()->setCurrentIndex(1);
        const QStringList names = VisibleKeywords(viewer->keywordList());
        QCOMPARE(names.mid(0, 12),
                 QStringList({"B5", "Copy", "CSV", "PDF", "PDF ファイルに出力", "位置合わせ用紙",
                              "位置の補正", "一覧", "色", "印刷", "印刷のずれ", "印字開始位置"}));
        const QStringList inOrder = {"上書き保存",
                                     "エーワン",
                                     "カンマ",
                                     "キー操作",
                                     "切り取り線",
                                     "グリッド",
                                     "罫線",
                                     "(更新)",
                                     "更新",
                                     "項目の設定",
                                     "コクヨ",
                                     "ショートカット",
                                     "新規作成",
                                     "スクロール",
                                     "ずれを測る",
                                     "使いかけの用紙",
                                     "ディフォルト値",
                                     "テキストの書き出し",
                                     "テキストの読み込み",
                                     "名前を付けて保存",
                                     "倍率",
                                     "汎用用紙",
                                     "ヒサゴ",
                                     "表計算ソフト",
                                     "開く",
                                     "フォント",
                                     "プリンタに問題があります",
                                     "プリンタの設定",
                                     "補正",
                                     "保存",
                                     "右クリックメニュー",
                                     "目次",
                                     "文字の入力",
                                     "用紙",
                                     "ラベル用紙",
                                     "ラベルを選んで印刷",
                                     "レーベルファイル"};
        qsizetype last = -1;
        for (const QString& name : inOrder) {
            const qsizetype at = names.indexOf(name);
            QVERIFY2(at > last, qPrintable(name));
            last = at;
        }
    }

    // Typing into the filter box keeps the matching keywords, the first one
    // current; Down moves through them and Enter opens the current one.
    void filterBoxFindsAndOpens() {
        auto viewer = OpenViewer();
        viewer->showKeywordSearch();
        QLineEdit* field = viewer->keywordField();
        QCOMPARE(viewer->focusWidget(), field);
        Type(field, QStringLiteral("ぷりんた"));
        QCOMPARE(VisibleKeywords(viewer->keywordList()),
                 QStringList({"プリンタに問題があります", "プリンタの設定"}));
        QCOMPARE(viewer->keywordList()->currentItem()->text(),
                 QStringLiteral("プリンタに問題があります"));
        QTest::keyClick(field, Qt::Key_Down);
        QCOMPARE(viewer->keywordList()->currentItem()->text(), QStringLiteral("プリンタの設定"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(viewer->currentPage(), QStringLiteral("print.html"));

        field->clear();
        Type(field, QStringLiteral("グリッド"));
        QCOMPARE(VisibleKeywords(viewer->keywordList()), QStringList({"グリッド"}));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(viewer->currentPage(), QStringLiteral("view.html"));
        // Nothing kept: Enter opens nothing.
        Type(field, QStringLiteral("xyz"));
        QVERIFY(VisibleKeywords(viewer->keywordList()).isEmpty());
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(viewer->currentPage(), QStringLiteral("view.html"));
        // A keyword of several pages offers the choice from the keyboard too.
        field->clear();
        Type(field, QStringLiteral("ほせい"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(OpenChoice());
        QCOMPARE(OpenChoice()->actions().size(), 2);
        OpenChoice()->close();
    }

    // Every link of every page, followed from the keyboard (Tab to it,
    // Enter), opens a page of the help that has text.
    void everyLinkResolves() {
        auto viewer = OpenViewer();
        HelpBrowser* page = viewer->page();
        int followed = 0;
        for (const QString& source : viewer->book().pages()) {
            viewer->showPage(source);
            const QStringList links = LinksOfPage(page->document());
            for (int k = 0; k < links.size(); ++k) {
                viewer->showPage(source);
                page->setFocus();
                for (int tab = 0; tab <= k; ++tab)
                    QTest::keyClick(page, Qt::Key_Tab);
                QTest::keyClick(page, Qt::Key_Return);
                const QString where = source + QStringLiteral(" → ") + links[k];
                QCOMPARE(viewer->currentPage(), QUrl(links[k]).path());
                QVERIFY2(page->toPlainText().size() > 50, qPrintable(where));
                ++followed;
            }
        }
        QVERIFY(followed > 30);
    }

    // The stylesheet colours every page's headings; tables keep their
    // borders.
    void stylesheetApplies() {
        auto viewer = OpenViewer();
        const QColor heading(0x1f, 0x4e, 0x8c);
        for (const QString& source : viewer->book().pages()) {
            viewer->showPage(source);
            int headings = 0;
            const QTextDocument* document = viewer->page()->document();
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
                if (block.blockFormat().headingLevel() == 0)
                    continue;
                ++headings;
                QCOMPARE(block.charFormat().foreground().color(), heading);
            }
            QVERIFY2(headings > 0, qPrintable(source));
        }
        viewer->showPage(QStringLiteral("keys.html"));
        const QTextDocument* keys = viewer->page()->document();
        QTextTable* table = nullptr;
        for (QTextBlock block = keys->begin(); block.isValid() && !table; block = block.next())
            table = QTextCursor(block).currentTable();
        QVERIFY(table);
        QVERIFY(table->format().border() > 0);
        QVERIFY(table->rows() > 5);
    }

    // A line break of a page's source between two Japanese characters
    // leaves no blank; elsewhere it stays a word space.
    void joinJapaneseLines_data() {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("shown");
        QTest::newRow("sentences")
            << QStringLiteral("あります。\n「その他") << QStringLiteral("あります。「その他");
        QTest::newRow("indented, CR LF")
            << QStringLiteral("ずれ  \r\n    ます") << QStringLiteral("ずれます");
        QTest::newRow("full-width forms") << QStringLiteral("ＡＢ\nｶﾅ") << QStringLiteral("ＡＢｶﾅ");
        QTest::newRow("Latin") << QStringLiteral("word\nword") << QStringLiteral("word\nword");
        QTest::newRow("Japanese, then Latin")
            << QStringLiteral("単位\nmm") << QStringLiteral("単位\nmm");
        QTest::newRow("between tags")
            << QStringLiteral("です。</p>\n<p>次") << QStringLiteral("です。</p>\n<p>次");
        QTest::newRow("blank kept") << QStringLiteral("何 ㎜ の") << QStringLiteral("何 ㎜ の");
    }
    void joinJapaneseLines() {
        QFETCH(QString, html);
        QFETCH(QString, shown);
        QCOMPARE(JoinJapaneseLines(html), shown);
    }

    // The contents select the entry of the page shown, however it came
    // (topic, link, keyword); one click on an entry shows its page, whose
    // Japanese lines read on without a blank.
    void contentsFollowThePage() {
        auto viewer = OpenViewer();
        QTreeWidget* contents = viewer->contentsTree();
        viewer->showTopic(13);
        QCOMPARE(contents->currentItem()->text(0), QStringLiteral("項目の設定ウインドウ"));
        viewer->showKeywordSearch();
        Type(viewer->keywordField(), QStringLiteral("ぐりっど"));
        QTest::keyClick(viewer->keywordField(), Qt::Key_Return);
        QCOMPARE(contents->currentItem()->text(0), QStringLiteral("画面の見方（倍率とグリッド）"));

        const QList<QTreeWidgetItem*> found = contents->findItems(
            QStringLiteral("印刷位置を補正する"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        viewer->tabs()->setCurrentIndex(0);
        contents->scrollToItem(found.first());
        QTest::mouseClick(contents->viewport(), Qt::LeftButton, Qt::NoModifier,
                          contents->visualItemRect(found.first()).center());
        QCOMPARE(viewer->currentPage(), QStringLiteral("correct.html"));
        QCOMPARE(contents->currentItem(), found.first());
        const QString text = viewer->page()->toPlainText();
        QVERIFY2(text.contains(QStringLiteral("あります。「その他")), qPrintable(text));
    }

    // Back and forward walk the pages shown, by button and by Alt+Left and
    // Alt+Right; each is off where there is nowhere to go.
    void backAndForward() {
        auto viewer = OpenViewer();
        auto* bar = viewer->findChild<QToolBar*>(QStringLiteral("helpToolBar"));
        QWidget* back = bar->widgetForAction(viewer->backAction());
        QWidget* forward = bar->widgetForAction(viewer->forwardAction());
        viewer->showContents();
        QVERIFY(!back->isEnabled() && !forward->isEnabled());
        viewer->showTopic(11);
        viewer->showTopic(14);
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(viewer->currentPage(), QStringLiteral("text_input.html"));
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(viewer->currentPage(), QStringLiteral("index.html"));
        QVERIFY(!back->isEnabled());
        QTest::mouseClick(forward, Qt::LeftButton);
        QCOMPARE(viewer->currentPage(), QStringLiteral("text_input.html"));
        viewer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(viewer.get()));
        viewer->page()->setFocus();
        QTest::keyClick(viewer->page(), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(viewer->currentPage(), QStringLiteral("pos_correct.html"));
        QVERIFY(!forward->isEnabled());
        QTest::keyClick(viewer->page(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(viewer->currentPage(), QStringLiteral("text_input.html"));
        QCOMPARE(viewer->contentsTree()->currentItem()->text(0),
                 QStringLiteral("項目の入力ウインドウ"));
    }

    // A help file that is missing, empty, cut short, changed in one byte or
    // another file altogether opens no viewer and says why, with its path.
    void missingOrDamagedHelpFile_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        const QString damaged = QStringLiteral("ヘルプファイルが壊れています.");
        QTest::newRow("missing") << "missing" << QStringLiteral("ヘルプファイルが見つかりません.");
        QTest::newRow("a folder") << "folder" << QStringLiteral("ヘルプファイルが見つかりません.");
        QTest::newRow("empty") << "empty" << damaged;
        QTest::newRow("cut short") << "half" << damaged;
        QTest::newRow("one byte changed") << "byte" << damaged;
        QTest::newRow("another file") << "other" << damaged;
    }
    void missingOrDamagedHelpFile() {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        QFile good(kHelpDir + QStringLiteral("/TORVAN-K.rcc"));
        QVERIFY(good.open(QIODevice::ReadOnly));
        QByteArray bytes = good.readAll();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("TORVAN-K.rcc"));
        if (damage == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        } else if (damage != QLatin1String("missing")) {
            if (damage == QLatin1String("empty"))
                bytes.clear();
            else if (damage == QLatin1String("half"))
                bytes.truncate(bytes.size() / 2);
            else if (damage == QLatin1String("byte"))
                bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);
            else
                bytes = "<?xml version=\"1.0\"?><QHelpCollectionProject/>";
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }
        QString error;
        std::unique_ptr<HelpViewer> viewer(HelpViewer::open(folder.path(), &error));
        QVERIFY(!viewer);
        QCOMPARE(error, QDir::toNativeSeparators(path) + QLatin1Char('\n') + reason);
    }

    // The help file is found beside the program, else in the installed
    // data folder; a copy there opens.
    void helpFileBesideTheProgramOrInShare() {
        QTemporaryDir prefix;
        const QString bin = prefix.filePath(QStringLiteral("bin"));
        const QString share = prefix.filePath(QStringLiteral("share/torvan-k"));
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(share));
        const QString beside = bin + QStringLiteral("/TORVAN-K.rcc");
        const QString installed = share + QStringLiteral("/TORVAN-K.rcc");
        QCOMPARE(HelpFileForProgram(bin), beside); // neither: the path beside
        QVERIFY(QFile::copy(kHelpDir + QStringLiteral("/TORVAN-K.rcc"), installed));
        QCOMPARE(HelpFileForProgram(bin), installed);
        QString error;
        std::unique_ptr<HelpViewer> viewer(HelpViewer::open(share, &error));
        QVERIFY2(viewer, qPrintable(error));
        viewer->setAttribute(Qt::WA_DeleteOnClose, false);
        viewer->showTopic(13);
        QCOMPARE(viewer->currentPage(), QStringLiteral("item_settings.html"));
        QVERIFY(viewer->page()->toPlainText().contains(QStringLiteral("項目の設定ウインドウ")));
        QVERIFY(QFile::copy(installed, beside));
        QCOMPARE(HelpFileForProgram(bin), beside);
    }
};

QTEST_MAIN(TestHelpViewer)
#include "test_help_viewer.moc"
