/*
 * Shows the help in one window: contents tree and keyword index on the left, the page on the
 * right. A tree entry, a keyword or a topic number ends in showPage(), which sets the browser's
 * source; HelpBrowser::loadResource() then supplies the text, and sourceChanged leads to
 * followInContents(), which marks the matching tree entry. Links and the back and forward actions
 * go straight to the browser and reach the tree by the same signal. The index is filled on demand,
 * and its entries hold positions in the sorted list of HelpBook::keywords().
 */
#include "ui/help/help_viewer.h"

#include "model/prompt.h"
#include "ui/help/help_file.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace torvan {

namespace {

constexpr int kPageRole = Qt::UserRole;    // a contents entry's page
constexpr int kKeywordRole = Qt::UserRole; // an index entry's keyword number

// East Asian wide and full-width characters, Hangul aside: CJK punctuation,
// kana and ideographs, the compatibility ideographs and the full-width and
// half-width forms.
bool IsWide(QChar ch) {
    const char16_t c = ch.unicode();
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF);
}

void AddSections(const std::vector<HelpSection>& sections, QTreeWidgetItem* parent,
                 QTreeWidget* tree) {
    for (const HelpSection& section : sections) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, section.title);
        item->setData(0, kPageRole, section.page);
        AddSections(section.children, item, tree);
    }
}

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool MovesInList(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

QString JoinJapaneseLines(const QString& html) {
    // One match takes the whole run of blanks and line breaks, so blank lines and the next line's
    // indent go with it.
    static const QRegularExpression lineBreak(QStringLiteral("[ \\t]*\\r?\\n[ \\t\\r\\n]*"));
    QString joined;
    joined.reserve(html.size());
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = lineBreak.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype start = m.capturedStart();
        const qsizetype end = m.capturedEnd();
        // A break at either end of the text lacks a neighbour on one side and is kept. 用紙, a break
        // and の become 用紙の; a break right after a tag stays, because the tag's closing bracket is
        // not wide.
        const bool between =
            start > 0 && end < html.size() && IsWide(html.at(start - 1)) && IsWide(html.at(end));
        joined += QStringView(html).mid(from, start - from);
        if (!between)
            joined += QStringView(html).mid(start, end - start);
        from = end;
    }
    joined += QStringView(html).mid(from);
    return joined;
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const QVariant data = QTextBrowser::loadResource(type, name);
    // Style sheets and images pass through unchanged. A page is decoded here as UTF-8 and returned
    // as a string, so pages have to be stored in UTF-8.
    if (type == QTextDocument::HtmlResource && data.userType() == QMetaType::QByteArray)
        return JoinJapaneseLines(QString::fromUtf8(data.toByteArray()));
    return data;
}

HelpViewer* HelpViewer::open(const QString& folder, QString* error) {
    std::optional<HelpBook> book = OpenHelpFile(FindHelpFile(folder), error);
    return book ? new HelpViewer(std::move(*book)) : nullptr;
}

HelpViewer::HelpViewer(HelpBook book, QWidget* parent)
    : QWidget(parent, Qt::Window), book_(std::move(book)) {
    setObjectName(QStringLiteral("helpViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(AppTitle() + QStringLiteral(" ヘルプ"));
    resize(860, 600);

    page_ = new HelpBrowser(this);
    page_->setObjectName(QStringLiteral("helpPage"));
    // Pages of the help open here; an address outside it in the browser.
    page_->setOpenExternalLinks(true);

    // tabs_ has to exist before buildIndexTab(), which connects to it. The contents go in first:
    // showContents() and showKeywordSearch() select the tabs by their positions 0 and 1.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("helpTabs"));
    tabs_->addTab(buildContentsTab(), QStringLiteral("目次"));
    tabs_->addTab(buildIndexTab(), QStringLiteral("キーワード"));

    auto* bar = new QToolBar(this);
    buildToolBar(bar);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(tabs_);
    splitter->addWidget(page_);
    splitter->setStretchFactor(1, 1);
    // 260 and 600 share out the window's width of 860; on resizing, the stretch factor gives the
    // extra width to the page.
    splitter->setSizes({260, 600});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(splitter);

    // The page's new address comes with the signal; source() may still
    // give the page before.
    connect(page_, &QTextBrowser::sourceChanged, this, &HelpViewer::followInContents);
}

QWidget* HelpViewer::buildContentsTab() {
    contents_ = new QTreeWidget(this);
    contents_->setObjectName(QStringLiteral("helpContents"));
    contents_->setHeaderHidden(true);
    contents_->setColumnCount(1);
    AddSections(book_.contents(), nullptr, contents_);
    contents_->expandAll();
    // One click on an entry shows its page, as Enter and a double click do.
    const auto showEntry = [this](QTreeWidgetItem* item) {
        showPage(item->data(0, kPageRole).toString());
    };
    connect(contents_, &QTreeWidget::itemClicked, this, showEntry);
    connect(contents_, &QTreeWidget::itemActivated, this, showEntry);
    return contents_;
}

QWidget* HelpViewer::buildIndexTab() {
    auto* tab = new QWidget(this);
    keyword_ = new QLineEdit(tab);
    keyword_->setObjectName(QStringLiteral("helpKeyword"));
    keyword_->setPlaceholderText(QStringLiteral("キーワードを入力してください"));
    index_ = new QListWidget(tab);
    index_->setObjectName(QStringLiteral("helpIndex"));
    index_->setUniformItemSizes(true);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(keyword_);
    layout->addWidget(index_);

    // One click opens a keyword's page; Enter, in the list or the filter
    // box, opens the current keyword's. Up and Down in the filter box move
    // through the list.
    connect(index_, &QListWidget::itemClicked, this, &HelpViewer::openKeyword);
    connect(keyword_, &QLineEdit::textChanged, this, &HelpViewer::filterKeywords);
    connect(keyword_, &QLineEdit::returnPressed, this,
            [this] { openKeyword(index_->currentItem()); });
    keyword_->installEventFilter(this);
    index_->installEventFilter(this);
    // Selecting this tab fills the list, so the sort of the keywords is put off while the user
    // stays with the contents.
    connect(tabs_, &QTabWidget::currentChanged, this, [this, tab](int) {
        if (tabs_->currentWidget() == tab)
            fillIndex();
    });
    return tab;
}

void HelpViewer::fillIndex() {
    if (index_->count() > 0)
        return;
    const std::vector<HelpKeyword>& keywords = book_.keywords();
    for (size_t i = 0; i < keywords.size(); ++i) {
        auto* item = new QListWidgetItem(keywords[i].name, index_);
        // The entry keeps its position in the sorted list rather than relying on its text, so
        // keywords of the same name stay apart.
        item->setData(kKeywordRole, int(i));
    }
}

void HelpViewer::buildToolBar(QToolBar* bar) {
    bar->setObjectName(QStringLiteral("helpToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back_ = bar->addAction(QStringLiteral("戻る"));
    back_->setObjectName(QStringLiteral("helpBack"));
    back_->setShortcut(QKeySequence::Back);
    forward_ = bar->addAction(QStringLiteral("進む"));
    forward_->setObjectName(QStringLiteral("helpForward"));
    forward_->setShortcut(QKeySequence::Forward);
    // The style's own arrows: an icon of the theme would be looked up and
    // read from disk when help first opens.
    for (auto [action, arrow] :
         {std::pair{back_, Qt::LeftArrow}, std::pair{forward_, Qt::RightArrow}}) {
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
            button->setArrowType(arrow);
    }
    // There is no history yet; from here on the browser's signals switch the two actions on and
    // off.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QAction::triggered, page_, &QTextBrowser::backward);
    connect(forward_, &QAction::triggered, page_, &QTextBrowser::forward);
    connect(page_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(page_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The focus stays in the filter box while the list moves. The event sent on passes through
    // this filter again with index_ as the watched object, and goes on to the list since it is no
    // Enter.
    if (watched == keyword_ && MovesInList(key)) {
        QCoreApplication::sendEvent(index_, event);
        return true;
    }
    // The list is connected for clicks only, so Enter has to be handled here.
    if (watched == index_ && IsEnter(key)) {
        openKeyword(index_->currentItem());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void HelpViewer::filterKeywords(const QString& text) {
    // The text can be set through keywordField() before the keyword tab was ever shown.
    fillIndex();
    const std::vector<HelpKeyword>& keywords = book_.keywords();
    QListWidgetItem* first = nullptr;
    for (int row = 0; row < index_->count(); ++row) {
        QListWidgetItem* item = index_->item(row);
        const bool kept = KeywordMatches(keywords[item->data(kKeywordRole).toInt()], text);
        item->setHidden(!kept);
        if (kept && !first)
            first = item;
    }
    // The first kept entry becomes current, so Enter in the filter box opens it. With no match
    // this sets null, which openKeyword() ignores.
    index_->setCurrentItem(first);
    if (first)
        index_->scrollToItem(first);
}

void HelpViewer::openKeyword(QListWidgetItem* item) {
    if (!item || item->isHidden())
        return;
    index_->setCurrentItem(item);
    const HelpKeyword& keyword = book_.keywords()[item->data(kKeywordRole).toInt()];
    // HelpBook::read() refuses a keyword without pages, so past this branch there are at least two
    // and the menu's first action exists.
    if (keyword.pages.size() == 1) {
        showPage(keyword.pages.first());
        return;
    }
    // Several pages: their titles beside the entry, to pick one.
    auto* choice = new QMenu(this);
    choice->setObjectName(QStringLiteral("helpKeywordPages"));
    choice->setAttribute(Qt::WA_DeleteOnClose);
    for (const QString& page : keyword.pages) {
        QAction* action = choice->addAction(book_.titleOfPage(page));
        // The page is captured by value: popup() returns at once, and the choice is made after
        // this function has ended.
        connect(action, &QAction::triggered, this, [this, page] { showPage(page); });
    }
    choice->setActiveAction(choice->actions().first());
    const QRect entry = index_->visualItemRect(item);
    choice->popup(index_->viewport()->mapToGlobal(entry.bottomLeft()));
}

void HelpViewer::showUrl(const QUrl& url) {
    if (url.isValid())
        page_->setSource(url);
}

void HelpViewer::showPage(const QString& page) {
    showUrl(HelpPageUrl(page));
}

void HelpViewer::bringUp() {
    show();
    raise();
    activateWindow();
}

void HelpViewer::showContents() {
    tabs_->setCurrentIndex(0);
    showPage(book_.homePage());
    bringUp();
}

void HelpViewer::showKeywordSearch() {
    fillIndex();
    tabs_->setCurrentIndex(1);
    keyword_->clear();
    // clear() gives no textChanged when the box is already empty, so the filter is run directly to
    // show all rows and select the first.
    filterKeywords(QString());
    // A page already open is left in place; only a viewer without one gets the first page.
    if (page_->source().isEmpty())
        showPage(book_.homePage());
    bringUp();
    keyword_->setFocus();
}

void HelpViewer::showTopic(int topic) {
    const QString page = book_.pageOfTopic(topic);
    // Unknown numbers, and those of 0 or below, come back as an empty page name.
    if (page.isEmpty()) {
        showContents();
        return;
    }
    tabs_->setCurrentIndex(0);
    showPage(page);
    bringUp();
}

void HelpViewer::followInContents(const QUrl& url) {
    // The name is taken from the address's path, which leaves out a fragment, so a link into the
    // middle of a page still finds its entry. An address outside the help gives an empty name; it
    // matches no entry, because HelpBook::read() demands a page for each section, and the
    // selection is cleared.
    const QString page = HelpPageOfUrl(url);
    for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
        if ((*it)->data(0, kPageRole).toString() == page) {
            // Changing the current entry is neither a click nor an activation, so this does not
            // call showPage() again. Where several entries share a page, the first is taken.
            contents_->setCurrentItem(*it);
            contents_->scrollToItem(*it);
            return;
        }
    }
    contents_->setCurrentItem(nullptr);
}

QString HelpViewer::currentPage() const {
    return HelpPageOfUrl(page_->source());
}

} // namespace torvan
