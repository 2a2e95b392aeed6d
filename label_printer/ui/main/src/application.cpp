#include "ui/main/application.h"

#include "desktop_check/desktop_check.h"
#include "product/version.h"
#include "render/fonts.h"
#include "ui/common/qt_prompt.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>
#include <QTranslator>

#ifdef TORVAN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>

// Resources of a static library are registered by hand.
static void InitResourcesOfTheLibrary() {
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(startup_icons);
}

namespace torvan {

void InitUiResources() {
    static const bool done = (InitResourcesOfTheLibrary(), true);
    (void)done;
}

bool LoadQtJapaneseTranslations(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QApplication::installTranslator(translator);
    return true;
}

namespace {

// The sizes that the build drew the pictures at (label_printer/ui/main's
// CMakeLists.txt): the toolbar's 24 pixels at 1, 2 and 3 times, and the sizes
// a window icon is sent in.
const QList<int> kToolbarIconSizes{24, 48, 72};
const QList<int> kProgramIconSizes{16, 32, 64, 128};

// A PNG file of ours, read as PNG: a reader left to find out the format
// itself first loads every image format plugin there is to ask them.
QPixmap ReadPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// An icon drawn at a few sizes, one PNG file each (<stem>-<size>.png), read
// only when a pixmap of that size is first asked for: Qt's own pixmap engine
// reads and decodes every file as soon as it is added, most of which a
// screen never shows. Sizes between them are scaled down from the next
// larger one, and the disabled and selected looks are made by the style, as
// Qt's engine does. The pixmaps are kept for the next paint, except those
// of an icon that is only ever sent away: the program's icon, which each
// window sends to the window system once, when it is made; kept, its four
// sizes would stay in memory for the whole run (85 KiB) for nothing.
enum class KeepPixmaps { Yes, No };

class PngIconEngine : public QIconEngine {
public:
    PngIconEngine(const QString& stem, const QList<int>& sizes, KeepPixmaps keep)
        : stem_(stem), sizes_(sizes), keep_(keep) {}

    QIconEngine* clone() const override { return new PngIconEngine(*this); }
    QString key() const override { return QStringLiteral("PngIconEngine"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : sizes_)
            sizes << QSize(side, side);
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        QSize actual(sideFor(size), sideFor(size));
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (size.isEmpty())
            return {};
        const QSize actual = actualSize(size, mode, state);
        const int side = sideFor(size);
        const QString cacheKey = QStringLiteral("%1/%2/%3x%4")
                                     .arg(int(mode))
                                     .arg(side)
                                     .arg(actual.width())
                                     .arg(actual.height());
        if (const auto found = cache_.constFind(cacheKey); found != cache_.cend())
            return *found;
        QPixmap pixmap = ReadPng(QStringLiteral("%1-%2.png").arg(stem_).arg(side));
        if (!pixmap.isNull() && pixmap.size() != actual)
            pixmap = pixmap.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!pixmap.isNull() && mode != QIcon::Normal) {
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            if (QStyle* style = QApplication::style())
                pixmap = style->generatedIconPixmap(mode, pixmap, &option);
        }
        if (keep_ == KeepPixmaps::Yes)
            cache_.insert(cacheKey, pixmap);
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

private:
    // The smallest side that covers the size, else the largest there is.
    int sideFor(const QSize& size) const {
        const int wanted = std::max(size.width(), size.height());
        for (int side : sizes_) {
            if (side >= wanted)
                return side;
        }
        return sizes_.back();
    }

    QString stem_;
    QList<int> sizes_;
    KeepPixmaps keep_;
    QHash<QString, QPixmap> cache_;
};

// An icon of the style that is made only when it is first used.
class DeferredStyleIconEngine : public QIconEngine {
public:
    DeferredStyleIconEngine(QStyle* style, QStyle::StandardPixmap picture,
                            Qt::LayoutDirection direction)
        : style_(style), picture_(picture), direction_(direction) {}

    QIconEngine* clone() const override { return new DeferredStyleIconEngine(*this); }
    QString key() const override { return QStringLiteral("DeferredStyleIconEngine"); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }

private:
    const QIcon& icon() {
        if (!made_) {
            made_ = true;
            QStyleOption option;
            option.direction = direction_;
            if (style_)
                icon_ = style_->standardIcon(picture_, &option);
        }
        return icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap picture_;
    Qt::LayoutDirection direction_;
    bool made_ = false;
    QIcon icon_;
};

// The platform's own style, with plain dialog buttons, and the pictures of a toolbar's
// extension button are read only when such a button is first drawn. The
// style reads them as soon as a toolbar is made, from files whose format it
// leaves its reader to find out, and that loads every image format plugin
// there is, for a button that a window of the usual width never shows.
class ProgramStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap picture, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (picture == SP_ToolBarHorizontalExtensionButton ||
            picture == SP_ToolBarVerticalExtensionButton) {
            Qt::LayoutDirection direction = QGuiApplication::layoutDirection();
            if (option)
                direction = option->direction;
            else if (widget)
                direction = widget->layoutDirection();
            return QIcon(new DeferredStyleIconEngine(baseStyle(), picture, direction));
        }
        return QProxyStyle::standardIcon(picture, option, widget);
    }
    // Buttons carry their caption only, in message boxes and Qt's dialogs as
    // on the program's own; some styles put a picture on OK and Cancel.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

QIcon IconOfSizes(const QString& stem, const QList<int>& sizes, KeepPixmaps keep) {
    InitUiResources();
    return QIcon(new PngIconEngine(stem, sizes, keep));
}

} // namespace

QIcon ToolbarIcon(const QString& key) {
    return IconOfSizes(QStringLiteral(":/toolbar/") + key, kToolbarIconSizes, KeepPixmaps::Yes);
}

QIcon ProgramIcon() {
    return IconOfSizes(QStringLiteral(":/torvan-k"), kProgramIconSizes, KeepPixmaps::No);
}

QStyle* CreateProgramStyle() {
    return new ProgramStyle;
}

void UseOneMallocArena() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
}

void ReturnLargeBlocks() {
#ifdef __GLIBC__
    // glibc's own default, fixed: set, it is no longer raised to the size of
    // each large block freed (up to 32 MiB), and the heap's free top is
    // trimmed from 128 KiB on as before.
    constexpr int kLargeBlock = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

FontConfigurationReader::FontConfigurationReader() {
#ifdef TORVAN_HAVE_FONTCONFIG
    // Qt's own first call finds the configuration made and takes it. Should
    // Qt ask before the thread is done, fontconfig (thread safe) reads a
    // second one for it, and only the time is lost.
    thread_ = std::thread([] { FcInit(); });
#endif
}

FontConfigurationReader::~FontConfigurationReader() {
    if (thread_.joinable())
        thread_.join();
}

namespace {

void DescribeCommandLine(QCommandLineParser& parser) {
    QCoreApplication::setApplicationName(ProgramName());
    QCoreApplication::setApplicationVersion(ProductVersion());
    parser.setApplicationDescription(
        ProductTitle() + QStringLiteral(": designs and prints labels for VHS video cassettes."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("A label file (*.dat) to open at start."),
                                 QStringLiteral("[file]"));
}

} // namespace

void UseJapaneseConventions() {
    // The C library takes the user's locale now, as Qt would; when Qt sets
    // it again from the variables below and the system has no Japanese
    // locale, that call fails and leaves this one in place.
    std::setlocale(LC_ALL, "");
    // Qt's system locale reads its formats from these variables (LC_MESSAGES
    // decides its language, its unit names among them). LC_ALL would
    // override them all, so its value moves to the categories it stood for.
    static const char* const kJapaneseCategories[] = {"LC_NUMERIC", "LC_TIME", "LC_MONETARY",
                                                      "LC_MEASUREMENT", "LC_MESSAGES"};
    static const char* const kOtherCategories[] = {"LC_CTYPE",         "LC_COLLATE", "LC_PAPER",
                                                   "LC_NAME",          "LC_ADDRESS", "LC_TELEPHONE",
                                                   "LC_IDENTIFICATION"};
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        for (const char* category : kOtherCategories)
            qputenv(category, all);
        qunsetenv("LC_ALL");
    }
    for (const char* category : kJapaneseCategories)
        qputenv(category, QByteArrayLiteral("ja_JP.UTF-8"));
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
}

void AnswerInformationOptions(int argc, char* argv[]) {
    AnswerOptionsWithoutDisplay(argc, argv, DescribeCommandLine);
}

QString FileOfCommandLine(const QApplication& app) {
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::fprintf(stderr, "TORVAN-K: one label file at a time, not %lld\n",
                     static_cast<long long>(files.size()));
        std::exit(EXIT_FAILURE);
    }
    return files.isEmpty() ? QString() : files.first();
}

void PrepareApplication(QApplication& app) {
    InitUiResources();
    QApplication::setStyle(CreateProgramStyle());
    LoadQtJapaneseTranslations(app);
    InstallFontSubstitutions();
    QApplication::setFont(ProportionalInterfaceFont(QApplication::font()));
    InstallBusyPointer();
    QApplication::setWindowIcon(ProgramIcon());
    // The exit path ends the program itself, after its question.
    app.setQuitOnLastWindowClosed(false);
}

namespace {

QString RefusedStoreReport(StoreRefusal refusal, const QString& path) {
    switch (refusal) {
    case StoreRefusal::None:
        break;
    case StoreRefusal::StoreNotARegularFile:
        return QStringLiteral("TORVAN-K: the settings file %1 is not a regular file; this run uses "
                              "the first-run settings and writes nothing to it")
            .arg(path);
    case StoreRefusal::StoreTooLarge:
        return QStringLiteral("TORVAN-K: the settings file %1 is larger than %2 bytes; this run "
                              "uses the first-run settings and leaves the file as it is")
            .arg(path)
            .arg(SettingsStore::largestStoreBytes());
    case StoreRefusal::LockNotARegularFile:
        return QStringLiteral("TORVAN-K: the settings lock %1.lock is not a regular file; this "
                              "run writes nothing to the settings")
            .arg(path);
    }
    return {};
}

} // namespace

void LogRefusedStore(StoreRefusal refusal, const QString& application) {
    const QString report = RefusedStoreReport(refusal, SettingsStore::location(application));
    if (!report.isEmpty())
        qWarning("%s", qPrintable(report));
}

bool CanShowWindows() {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    return QGuiApplication::primaryScreen() != nullptr;
}

} // namespace torvan
