#include "ui/help/help_viewer.h"

#include "model/prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHelpContentItem>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace torvan {

namespace {

// Where the help came from; shown with QT_LOGGING_RULES="torvan.help=true".
Q_LOGGING_CATEGORY(lcHelp, "torvan.help", QtWarningMsg)

// The topic numbers of the help file are the identifiers "topic" + number.
QString TopicIdentifier(int topic) {
    return QStringLiteral("topic%1").arg(topic);
}

// East Asian wide and full-width characters, Hangul aside: CJK punctuation,
// kana and ideographs, the compatibility ideographs and the full-width and
// half-width forms.
bool IsWide(QChar ch) {
    const char16_t c = ch.unicode();
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF);
}

} // namespace

QString JoinJapaneseLines(const QString& html) {
    static const QRegularExpression lineBreak(QStringLiteral("[ \\t]*\\r?\\n[ \\t\\r\\n]*"));
    QString joined;
    joined.reserve(html.size());
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = lineBreak.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype start = m.capturedStart();
        const qsizetype end = m.capturedEnd();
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

QString HelpCollectionForProgram(const QString& programFolder) {
    const QString name = QString::fromLatin1(kHelpCollectionName);
    const QDir folder(programFolder);
    const QStringList candidates = {folder.filePath(name),
                                    folder.filePath(QStringLiteral("../share/torvan-k/") + name)};
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    return QDir::cleanPath(candidates.first());
}

QString FindHelpCollection(const QString& folder) {
    if (!folder.isEmpty())
        return QDir(folder).filePath(QString::fromLatin1(kHelpCollectionName));
    return HelpCollectionForProgram(QCoreApplication::applicationDirPath());
}

HelpBrowser::HelpBrowser(QHelpEngine& engine, QWidget* parent)
    : QTextBrowser(parent), engine_(engine) {}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (name.scheme() == QLatin1String("qthelp")) {
        const QByteArray data = engine_.fileData(name);
        if (type == QTextDocument::HtmlResource)
            return JoinJapaneseLines(QString::fromUtf8(data));
        return data;
    }
    return QTextBrowser::loadResource(type, name);
}

HelpViewer::HelpViewer(const QString& collectionFile, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("helpViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(AppTitle() + QStringLiteral(" ヘルプ"));
    resize(860, 600);

    engine_ = new QHelpEngine(collectionFile, this);
    engine_->setReadOnly(true);
    engine_->setupData();
    qCInfo(lcHelp).noquote() << "help collection" << collectionFile
                             << engine_->registeredDocumentations().join(QLatin1Char(' '));

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("helpTabs"));
    QHelpContentWidget* contents = engine_->contentWidget();
    contents->setObjectName(QStringLiteral("helpContents"));
    tabs_->addTab(contents, QStringLiteral("目次"));

    auto* indexPage = new QWidget(tabs_);
    auto* indexLayout = new QVBoxLayout(indexPage);
    keyword_ = new QLineEdit(indexPage);
    keyword_->setObjectName(QStringLiteral("helpKeyword"));
    keyword_->setPlaceholderText(QStringLiteral("キーワードを入力してください"));
    QHelpIndexWidget* index = engine_->indexWidget();
    index->setObjectName(QStringLiteral("helpIndex"));
    indexLayout->addWidget(keyword_);
    indexLayout->addWidget(index);
    tabs_->addTab(indexPage, QStringLiteral("キーワード"));

    page_ = new HelpBrowser(*engine_, this);
    page_->setObjectName(QStringLiteral("helpPage"));
    page_->setOpenExternalLinks(false);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(tabs_);
    splitter->addWidget(page_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 600});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // One click on an entry shows its page, as Enter and a double click do.
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpViewer::showUrl);
    connect(contents, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (const QHelpContentItem* item = engine_->contentModel()->contentItemAt(index))
            showUrl(item->url());
    });
    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, this, [this] {
        engine_->contentWidget()->expandAll();
        followInContents(page_->source());
    });
    // The page's new address comes with the signal; source() may still
    // give the page before.
    connect(page_, &QTextBrowser::sourceChanged, this, &HelpViewer::followInContents);
    connect(keyword_, &QLineEdit::textChanged, index,
            [index](const QString& text) { index->filterIndices(text); });
    connect(keyword_, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& link, const QString&) { showUrl(link.url); });
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& links, const QString&) {
                if (!links.isEmpty())
                    showUrl(links.first().url);
            });
}

HelpViewer::~HelpViewer() = default;

bool HelpViewer::isReady() const {
    return !engine_->registeredDocumentations().isEmpty();
}

QUrl HelpViewer::homePage() const {
    const QStringList namespaces = engine_->registeredDocumentations();
    if (namespaces.isEmpty())
        return {};
    return QUrl(QStringLiteral("qthelp://%1/doc/index.html").arg(namespaces.first()));
}

void HelpViewer::showUrl(const QUrl& url) {
    if (url.isValid())
        page_->setSource(url);
}

void HelpViewer::bringUp() {
    show();
    raise();
    activateWindow();
}

void HelpViewer::showContents() {
    tabs_->setCurrentIndex(0);
    showUrl(homePage());
    bringUp();
}

void HelpViewer::showKeywordSearch() {
    tabs_->setCurrentIndex(1);
    keyword_->clear();
    if (page_->source().isEmpty())
        showUrl(homePage());
    bringUp();
    keyword_->setFocus();
}

void HelpViewer::showTopic(int topic) {
    const QList<QHelpLink> links = engine_->documentsForIdentifier(TopicIdentifier(topic));
    if (links.isEmpty()) {
        showContents();
        return;
    }
    tabs_->setCurrentIndex(0);
    showUrl(links.first().url);
    bringUp();
}

void HelpViewer::followInContents(const QUrl& page) {
    QHelpContentWidget* contents = engine_->contentWidget();
    const QModelIndex entry = contents->indexOf(page);
    if (!entry.isValid())
        return;
    contents->setCurrentIndex(entry);
    contents->scrollTo(entry);
}

QUrl HelpViewer::currentPage() const {
    return page_->source();
}

} // namespace torvan
