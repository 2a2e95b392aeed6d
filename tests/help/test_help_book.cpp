// The help's contents list: what a list must hold, the keyword index in
// the order of a Japanese index, topics, titles and the filter of the
// keyword index.

#include "ui/help/help_book.h"

#include <QtTest>

using namespace torvan;

namespace {

QByteArray List(const char* contents, const char* keywords) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<help><contents>") + contents +
           "</contents><keywords>" + keywords + "</keywords></help>";
}

constexpr char kContents[] =
    "<section title=\"目次\" page=\"index.html\">"
    "  <section title=\"設定\" page=\"items.html\">"
    "    <section title=\"設定ウインドウ\" page=\"settings.html\" topic=\"13\"/>"
    "  </section>"
    "  <section title=\"補正\" page=\"correct.html\" topic=\"14\"/>"
    "</section>";

HelpBook Read(const QByteArray& xml) {
    QString error;
    std::optional<HelpBook> book = HelpBook::read(xml, &error);
    if (!book)
        qFatal("the fixture list does not read: %s", qPrintable(error));
    return *book;
}

QStringList NamesOf(const HelpBook& book) {
    QStringList names;
    for (const HelpKeyword& keyword : book.keywords())
        names << keyword.name;
    return names;
}

} // namespace

class TestHelpBook : public QObject {
    Q_OBJECT

private slots:
    // A list that the viewer cannot show from is refused with a reason.
    void refusedLists_data() {
        QTest::addColumn<QByteArray>("xml");
        const char* keyword = "<keyword name=\"印刷\" reading=\"いんさつ\" pages=\"print.html\"/>";
        QTest::newRow("no XML") << QByteArray("\x89PNG\r\n\x1a\n");
        QTest::newRow("cut short") << List(kContents, keyword).left(120);
        QTest::newRow("another root") << QByteArray("<QtHelpProject version=\"1.0\"/>");
        QTest::newRow("no contents") << List("", keyword);
        QTest::newRow("section without page") << List("<section title=\"目次\"/>", keyword);
        QTest::newRow("section without title") << List("<section page=\"index.html\"/>", keyword);
        QTest::newRow("keyword without reading")
            << List(kContents, "<keyword name=\"印刷\" pages=\"print.html\"/>");
        QTest::newRow("keyword without pages")
            << List(kContents, "<keyword name=\"印刷\" reading=\"いんさつ\" pages=\" \"/>");
        QTest::newRow("topic twice")
            << List("<section title=\"a\" page=\"a.html\" topic=\"11\">"
                    "<section title=\"b\" page=\"b.html\" topic=\"11\"/></section>",
                    keyword);
        QTest::newRow("topic no number")
            << List("<section title=\"a\" page=\"a.html\" topic=\"eleven\"/>", keyword);
        QTest::newRow("topic zero")
            << List("<section title=\"a\" page=\"a.html\" topic=\"0\"/>", keyword);
    }
    void refusedLists() {
        QFETCH(QByteArray, xml);
        QString error;
        QVERIFY(!HelpBook::read(xml, &error));
        QVERIFY(!error.isEmpty());
    }

    // Topics find their page at any depth; titles come from the contents;
    // the pages are every page named, once.
    void topicsTitlesAndPages() {
        const HelpBook book = Read(
            List(kContents,
                 "<keyword name=\"補正\" reading=\"ほせい\" pages=\"correct.html settings.html\"/>"
                 "<keyword name=\"キー\" reading=\"きー\" pages=\"keys.html\"/>"));
        QCOMPARE(book.homePage(), QStringLiteral("index.html"));
        QCOMPARE(book.pageOfTopic(13), QStringLiteral("settings.html"));
        QCOMPARE(book.pageOfTopic(14), QStringLiteral("correct.html"));
        QVERIFY(book.pageOfTopic(11).isEmpty());
        QVERIFY(book.pageOfTopic(0).isEmpty()); // sections without a topic
        QCOMPARE(book.titleOfPage(QStringLiteral("settings.html")),
                 QStringLiteral("設定ウインドウ"));
        QCOMPARE(book.titleOfPage(QStringLiteral("keys.html")), QStringLiteral("keys.html"));
        QCOMPARE(book.pages(), QStringList({"index.html", "items.html", "settings.html",
                                            "correct.html", "keys.html"}));
        QCOMPARE(book.keywords().back().pages, // ほせい after きー
                 QStringList({"correct.html", "settings.html"}));
    }

    // The index is sorted by reading as a Japanese index is: Latin letters
    // first, then あいうえお with voiced and plain kana side by side (がいど
    // before かき, ばいりつ before はんよう, though their code points say
    // otherwise), small kana as large ones, a shorter reading before its
    // longer ones; one reading by name.
    void keywordsInReadingOrder() {
        const HelpBook book = Read(
            List(kContents, "<keyword name=\"汎用\" reading=\"はんよう\" pages=\"a\"/>"
                            "<keyword name=\"書き\" reading=\"かき\" pages=\"a\"/>"
                            "<keyword name=\"ぱす\" reading=\"ぱす\" pages=\"a\"/>"
                            "<keyword name=\"倍率\" reading=\"ばいりつ\" pages=\"a\"/>"
                            "<keyword name=\"ガイド\" reading=\"がいど\" pages=\"a\"/>"
                            "<keyword name=\"csv\" reading=\"csv\" pages=\"a\"/>"
                            "<keyword name=\"開く\" reading=\"ひらく\" pages=\"a\"/>"
                            "<keyword name=\"表計算\" reading=\"ひょうけいさん\" pages=\"a\"/>"
                            "<keyword name=\"印刷のずれ\" reading=\"いんさつのずれ\" pages=\"a\"/>"
                            "<keyword name=\"印刷\" reading=\"いんさつ\" pages=\"a\"/>"
                            "<keyword name=\"更新\" reading=\"こうしん\" pages=\"a\"/>"
                            "<keyword name=\"(更新)\" reading=\"こうしん\" pages=\"a\"/>"
                            "<keyword name=\"B5\" reading=\"B5\" pages=\"a\"/>"));
        QCOMPARE(NamesOf(book),
                 QStringList({"B5", "csv", "印刷", "印刷のずれ", "ガイド", "書き", "(更新)", "更新",
                              "倍率", "ぱす", "汎用", "表計算", "開く"}));
    }

    // The filter keeps a keyword whose name holds the text or whose reading
    // begins with it, typed in hiragana or katakana.
    void filter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("kept");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("blanks") << "  " << true;
        QTest::newRow("part of the name") << "補正" << true;
        QTest::newRow("name, later part") << "ファイル" << true;
        QTest::newRow("Latin, other case") << "pdf" << true;
        QTest::newRow("start of the reading") << "ぴーでぃ" << true;
        QTest::newRow("reading in katakana") << "ピーディー" << true;
        QTest::newRow("middle of the reading") << "ふぁいる" << false;
        QTest::newRow("other word") << "印刷" << false;
    }
    void filter() {
        QFETCH(QString, text);
        QFETCH(bool, kept);
        const HelpKeyword keyword{QStringLiteral("PDF ファイル補正"),
                                  QStringLiteral("ぴーでぃーえふふぁいるほせい"),
                                  {QStringLiteral("print_pdf.html")}};
        QCOMPARE(KeywordMatches(keyword, text), kept);
    }
};

QTEST_GUILESS_MAIN(TestHelpBook)
#include "test_help_book.moc"
