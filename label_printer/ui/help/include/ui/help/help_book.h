#pragma once
// The help's contents tree, keyword index and topic numbers, read from the
// help's one list of them (pages/contents.xml in the help file).

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QByteArray;

namespace torvan {

struct HelpSection {
    QString title;
    QString page;  // a file name of the help, e.g. "item_settings.html"
    int topic = 0; // the topic number the dialogs ask for; 0: none
    std::vector<HelpSection> children;
};

struct HelpKeyword {
    QString name;
    QString reading; // the index is sorted by it
    QStringList pages;
};

class HelpBook {
public:
    // The book of a contents list; nullopt, with *error saying why, when it
    // is no well-formed list, names no section, or has a section or keyword
    // without its page, a keyword without its reading, or a topic number
    // twice.
    static std::optional<HelpBook> read(const QByteArray& xml, QString* error);

    // The contents; the first section's page is the first page.
    const std::vector<HelpSection>& contents() const { return contents_; }
    QString homePage() const { return contents_.front().page; }
    // The keywords sorted by reading in the order of a Japanese index
    // (あいうえお, voiced and plain kana together; Latin letters first),
    // keywords of one reading by name. Sorted at the first call: the
    // Japanese collation's tables take about 2 MiB, which a viewer that
    // shows only topics and contents never needs.
    const std::vector<HelpKeyword>& keywords() const;
    // The page of a topic number; empty when the help has none.
    QString pageOfTopic(int topic) const;
    // The title of a page in the contents, else the page's name.
    QString titleOfPage(const QString& page) const;
    // Every page the contents and the keywords name, each once.
    QStringList pages() const;

private:
    std::vector<HelpSection> contents_;
    mutable std::vector<HelpKeyword> keywords_;
    mutable bool sorted_ = false;
};

// Whether a keyword is kept by the index's filter text: its name contains
// the text (letter case aside), or its reading begins with it (katakana
// typed count as hiragana). Every keyword is kept by an empty text.
bool KeywordMatches(const HelpKeyword& keyword, const QString& text);

} // namespace torvan
