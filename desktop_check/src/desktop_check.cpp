#include "desktop_check/desktop_check.h"

#include <QByteArray>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif
#ifdef TORVAN_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace torvan {

namespace {

// The value of a Qt option ("-platform NAME", "--platform NAME"), if given.
std::optional<QByteArray> OptionValue(int argc, char* argv[], const char* name) {
    const QByteArray single = QByteArray("-") + name;
    const QByteArray twice = QByteArray("--") + name;
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == single || argument == twice)
            return QByteArray(argv[i + 1]);
    }
    return std::nullopt;
}

// The window systems Qt will try, in order, as it chooses them.
QList<QByteArray> PlatformCandidates(int argc, char* argv[]) {
    QByteArray names = OptionValue(argc, argv, "platform").value_or(qgetenv("QT_QPA_PLATFORM"));
    if (names.isEmpty())
        names = qgetenv("XDG_SESSION_TYPE") == "wayland" ? "wayland;xcb" : "xcb";
    QList<QByteArray> candidates;
    for (const QByteArray& entry : names.split(';')) {
        // A name may carry the platform's own arguments: "xcb:option".
        const QByteArray name = entry.split(':').constFirst().trimmed();
        if (!name.isEmpty())
            candidates << name;
    }
    return candidates;
}

// Nothing when the X display can be connected to, else why not.
std::optional<QString> UnreachableX11(int argc, char* argv[]) {
    const QByteArray display = OptionValue(argc, argv, "display").value_or(qgetenv("DISPLAY"));
    if (display.isEmpty())
        return QStringLiteral("DISPLAY is not set");
#ifdef TORVAN_HAVE_XCB
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return QStringLiteral("cannot connect to the X display %1")
            .arg(QString::fromLocal8Bit(display));
#endif
    return std::nullopt;
}

#ifdef Q_OS_UNIX
bool SocketAccepts(const QByteArray& path) {
    sockaddr_un address{};
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::copy(path.cbegin(), path.cend(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}
#endif

// Nothing when a Wayland compositor listens where libwayland looks for it.
std::optional<QString> UnreachableWayland() {
    if (!qgetenv("WAYLAND_SOCKET").isEmpty())
        return std::nullopt; // a connection handed over by the compositor
    QByteArray socket = qgetenv("WAYLAND_DISPLAY");
    if (socket.isEmpty())
        socket = "wayland-0";
    if (!socket.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return QStringLiteral("XDG_RUNTIME_DIR is not set for the Wayland display");
        socket = runtime + '/' + socket;
    }
#ifdef Q_OS_UNIX
    if (SocketAccepts(socket))
        return std::nullopt;
#endif
    return QStringLiteral("no Wayland compositor at %1").arg(QString::fromLocal8Bit(socket));
}

} // namespace

std::optional<QString> UnreachableDesktop(int argc, char* argv[]) {
#if !defined(Q_OS_UNIX) || defined(Q_OS_DARWIN)
    // Windows and macOS always have their one window system.
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return std::nullopt;
#endif
    QStringList reasons;
    for (const QByteArray& name : PlatformCandidates(argc, argv)) {
        std::optional<QString> reason;
        if (name == "xcb")
            reason = UnreachableX11(argc, argv);
        else if (name.startsWith("wayland"))
            reason = UnreachableWayland();
        if (!reason)
            return std::nullopt;
        if (!reasons.contains(*reason))
            reasons << *reason;
    }
    if (reasons.isEmpty())
        return std::nullopt;
    return reasons.join(QStringLiteral("; "));
}

void RequireGraphicalDesktop(int argc, char* argv[], const char* program) {
    const std::optional<QString> reason = UnreachableDesktop(argc, argv);
    if (!reason)
        return;
    std::fprintf(stderr, "%s を起動するにはグラフィカルなデスクトップが必要です。\n", program);
    std::fprintf(stderr, "%s needs a graphical desktop to run: %s.\n", program,
                 qPrintable(*reason));
    std::exit(EXIT_FAILURE);
}

namespace {

[[noreturn]] void ShowHelpWithQtOptions(const char* program,
                                        const std::function<void(QCommandLineParser&)>& describe) {
    // The offscreen platform is asked for by name, whatever the environment
    // says; the rest of the command line has been read already. Windows and
    // macOS have their one window system, which is always there.
    QByteArray argument0(program);
    QByteArray platformOption("-platform");
    QByteArray platform("offscreen");
    char* arguments[] = {argument0.data(), platformOption.data(), platform.data(), nullptr};
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    int count = 3;
#else
    int count = 1;
#endif
    // The offscreen platform's own remarks (a missing runtime folder) are
    // no part of the help.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const QGuiApplication gui(count, arguments);
    QCommandLineParser parser;
    describe(parser);
    parser.process(QStringList{QString::fromLocal8Bit(program), QStringLiteral("--help-all")});
    std::exit(EXIT_SUCCESS); // process() has ended the program already
}

} // namespace

void AnswerOptionsWithoutDisplay(int argc, char* argv[],
                                 const std::function<void(QCommandLineParser&)>& describe) {
    if (argc < 2)
        return;
    bool helpAll = false;
    {
        // A core application needs no display. It may take options of its
        // own out of the list, so it gets a copy.
        std::vector<char*> arguments(argv, argv + argc);
        int count = argc;
        QCoreApplication core(count, arguments.data());
        QCommandLineParser parser;
        describe(parser);
        // parse() alone, because the options of QApplication (-platform ...)
        // are unknown here; process() answers help and version and ends.
        (void)parser.parse(QCoreApplication::arguments());
        helpAll = parser.isSet(QStringLiteral("help-all"));
        if (!helpAll &&
            (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version"))))
            parser.process(core);
    }
    if (helpAll)
        ShowHelpWithQtOptions(argv[0], describe);
}

} // namespace torvan
