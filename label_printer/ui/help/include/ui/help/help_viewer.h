#pragma once
// The program's help viewer: a window with the contents tree and the
// keyword index (with its filter box) in two tabs, back and forward, and
// the page, over the pages of the help file (help_file.h).

#include "ui/help/help_book.h"

#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

class QAction;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace torvan {

// A page's HTML with the line breaks of its source removed where they fall
// between two East Asian wide characters (Japanese text, full-width
// punctuation), together with the blanks around them: a Japanese reader
// sees no word space there, as in a browser.
QString JoinJapaneseLines(const QString& html);

// The page: reads the help's pages, joining their Japanese lines.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override;
};

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // A viewer with no parent; it deletes itself when closed.
    explicit HelpViewer(HelpBook book, QWidget* parent = nullptr);
    // The viewer on the help file in folder (empty: the program's own,
    // FindHelpFile). nullptr when the file is missing or damaged; *error
    // then says why.
    static HelpViewer* open(const QString& folder, QString* error);

    // The contents tab and the first page.
    void showContents();
    // The keyword tab with an empty filter box that has the focus.
    void showKeywordSearch();
    // The page of a topic number (11, 13, 14, ...); the contents when the
    // help does not know the number.
    void showTopic(int topic);
    // A page of the help by its file name.
    void showPage(const QString& page);

    // The file name of the page shown, e.g. "item_settings.html".
    QString currentPage() const;
    const HelpBook& book() const { return book_; }
    QTabWidget* tabs() const { return tabs_; }
    QTreeWidget* contentsTree() const { return contents_; }
    QLineEdit* keywordField() const { return keyword_; }
    QListWidget* keywordList() const { return index_; }
    HelpBrowser* page() const { return page_; }
    QAction* backAction() const { return back_; }
    QAction* forwardAction() const { return forward_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildContentsTab();
    QWidget* buildIndexTab();
    void buildToolBar(QToolBar* bar);
    void showUrl(const QUrl& url);
    // Selects the contents entry of a page, where it has one.
    void followInContents(const QUrl& url);
    // The keyword index, made when it is first shown.
    void fillIndex();
    void filterKeywords(const QString& text);
    // The keyword's page, or the choice of its pages beside its entry.
    void openKeyword(QListWidgetItem* item);
    void bringUp();

    HelpBook book_;
    QTabWidget* tabs_;
    QTreeWidget* contents_;
    QLineEdit* keyword_;
    QListWidget* index_;
    HelpBrowser* page_;
    QAction* back_;
    QAction* forward_;
};

} // namespace torvan
