/*
 * Parses the help's XML list into a tree of sections and a list of keywords, and answers lookups
 * on them. HelpBook::read() hands the book's two vectors to a ContentsReader, which stops at the
 * first fault with a message and line number; the half-filled book is then dropped. Lookups by
 * topic or page walk the tree through FindSection(). The keywords stay in file order until
 * keywords() is first called, which sorts them in place.
 */
#include "ui/help/help_book.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>

namespace torvan {

namespace {

// Reads <contents> and <keywords> of the list into a book's parts.
class ContentsReader {
public:
    explicit ContentsReader(const QByteArray& xml) : xml_(xml) {}

    bool read(std::vector<HelpSection>& contents, std::vector<HelpKeyword>& keywords) {
        if (!xml_.readNextStartElement() || xml_.name() != QLatin1String("help"))
            return fail(QStringLiteral("no help list"));
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("contents")) {
                if (!readSections(contents))
                    return false;
            } else if (xml_.name() == QLatin1String("keywords")) {
                if (!readKeywords(keywords))
                    return false;
            } else {
                xml_.skipCurrentElement();
            }
        }
        if (xml_.hasError())
            return fail(xml_.errorString());
        if (contents.empty())
            return fail(QStringLiteral("no contents"));
        return true;
    }

    QString error() const { return error_; }

private:
    bool fail(const QString& why) {
        error_ = QStringLiteral("%1 (line %2)").arg(why).arg(xml_.lineNumber());
        return false;
    }

    QString attribute(const char* name) const {
        return xml_.attributes().value(QLatin1String(name)).toString().trimmed();
    }

    // The sections inside the current element, down to any depth.
    bool readSections(std::vector<HelpSection>& into) {
        // readNextStartElement() returns false at the current element's end tag, so each level of
        // the recursion uses up its own end tag and the caller goes on with the next sibling.
        while (xml_.readNextStartElement()) {
            if (xml_.name() != QLatin1String("section")) {
                xml_.skipCurrentElement();
                continue;
            }
            HelpSection section;
            section.title = attribute("title");
            section.page = attribute("page");
            if (section.title.isEmpty() || section.page.isEmpty())
                return fail(QStringLiteral("a section without its title or page"));
            const QString topic = attribute("topic");
            if (!topic.isEmpty()) {
                bool ok = false;
                // A topic attribute has to be a whole number above 0, since 0 in the struct means
                // none: "11" gives 11, while "0", "-3" and "x" end the reading.
                section.topic = topic.toInt(&ok);
                if (!ok || section.topic <= 0)
                    return fail(QStringLiteral("topic \"%1\" is no topic number").arg(topic));
                // topics_ is one set for the whole tree, so a number repeated in another branch or
                // at another depth is caught too.
                if (topics_.contains(section.topic))
                    return fail(QStringLiteral("topic %1 twice").arg(topic));
                topics_.insert(section.topic);
            }
            if (!readSections(section.children))
                return false;
            into.push_back(std::move(section));
        }
        // The loop also ends on malformed XML, so the error state tells a proper end tag from a
        // broken list.
        return !xml_.hasError() || fail(xml_.errorString());
    }

    bool readKeywords(std::vector<HelpKeyword>& into) {
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("keyword")) {
                HelpKeyword keyword;
                keyword.name = attribute("name");
                keyword.reading = attribute("reading");
                keyword.pages = attribute("pages").split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (keyword.name.isEmpty() || keyword.reading.isEmpty() || keyword.pages.isEmpty())
                    return fail(QStringLiteral("a keyword without its name, reading or pages"));
                into.push_back(std::move(keyword));
            }
            // The keyword's end tag must be passed here; otherwise the next readNextStartElement()
            // would stop at it and end the loop after one keyword.
            xml_.skipCurrentElement();
        }
        return !xml_.hasError() || fail(xml_.errorString());
    }

    QXmlStreamReader xml_;
    QSet<int> topics_;
    QString error_;
};

// Tests a section before its children, so the first match in reading order wins. The pointer leads
// into the given vectors and holds only while they are unchanged.
const HelpSection* FindSection(const std::vector<HelpSection>& sections,
                               const std::function<bool(const HelpSection&)>& wanted) {
    for (const HelpSection& section : sections) {
        if (wanted(section))
            return &section;
        if (const HelpSection* found = FindSection(section.children, wanted))
            return found;
    }
    return nullptr;
}

void SortByReading(std::vector<HelpKeyword>& keywords) {
    QCollator collator(QLocale(QLocale::Japanese, QLocale::Japan));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(keywords.begin(), keywords.end(),
                     [&collator](const HelpKeyword& a, const HelpKeyword& b) {
                         if (const int byReading = collator.compare(a.reading, b.reading))
                             return byReading < 0;
                         return collator.compare(a.name, b.name) < 0;
                     });
}

// Katakana as the hiragana of the same sound (ァ-ヶ to ぁ-ゖ).
QString AsHiragana(const QString& text) {
    QString hiragana = text;
    for (QChar& ch : hiragana) {
        // The two blocks run parallel, 0x60 apart: ア (0x30A2) becomes あ (0x3042). Characters
        // outside the range, such as the long-vowel mark ー (0x30FC), stay as they are.
        if (ch.unicode() >= 0x30A1 && ch.unicode() <= 0x30F6)
            ch = QChar(ch.unicode() - 0x60);
    }
    return hiragana;
}

} // namespace

std::optional<HelpBook> HelpBook::read(const QByteArray& xml, QString* error) {
    HelpBook book;
    ContentsReader reader(xml);
    if (!reader.read(book.contents_, book.keywords_)) {
        *error = reader.error();
        return std::nullopt;
    }
    return book;
}

const std::vector<HelpKeyword>& HelpBook::keywords() const {
    // Sorting moves the elements, so a position in the list holds only from the first call on; the
    // viewer's index entries rely on that.
    if (!sorted_) {
        SortByReading(keywords_);
        sorted_ = true;
    }
    return keywords_;
}

QString HelpBook::pageOfTopic(int topic) const {
    // Sections without a number hold topic 0, so a search for 0 would find the first of those
    // instead of nothing.
    if (topic <= 0)
        return {};
    const HelpSection* section =
        FindSection(contents_, [topic](const HelpSection& s) { return s.topic == topic; });
    return section ? section->page : QString();
}

QString HelpBook::titleOfPage(const QString& page) const {
    const HelpSection* section =
        FindSection(contents_, [&page](const HelpSection& s) { return s.page == page; });
    return section ? section->title : page;
}

QStringList HelpBook::pages() const {
    QStringList pages;
    const std::function<void(const std::vector<HelpSection>&)> collect =
        [&](const std::vector<HelpSection>& sections) {
            for (const HelpSection& section : sections) {
                pages << section.page;
                collect(section.children);
            }
        };
    collect(contents_);
    // Reads the member directly, not keywords(), so that listing the pages does not set off the
    // sort.
    for (const HelpKeyword& keyword : keywords_)
        pages << keyword.pages;
    pages.removeDuplicates();
    return pages;
}

bool KeywordMatches(const HelpKeyword& keyword, const QString& text) {
    // Only the typed text is turned into hiragana, so a reading has to be written in hiragana for
    // a katakana filter to find it: カ finds a reading that begins with か.
    const QString wanted = text.trimmed();
    return wanted.isEmpty() || keyword.name.contains(wanted, Qt::CaseInsensitive) ||
           keyword.reading.startsWith(AsHiragana(wanted), Qt::CaseInsensitive);
}

} // namespace torvan
