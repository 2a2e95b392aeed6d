#include "render/printer/system_printer.h"

#include "product/version.h"
#include "render/printer/printer_surface.h"
#include "render/recording_surface.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPrinter>
#include <QPrinterInfo>

#ifdef TORVAN_HAVE_CUPS
#include <cups/cups.h>

#include <QLibrary>

#include <chrono>
#include <cstring>
#include <future>
#include <thread>
#endif

namespace torvan {

namespace {

std::unique_ptr<QPrinter> DefaultPrinter() {
    return std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
}

#ifdef TORVAN_HAVE_CUPS
// The few calls of the CUPS client library that the queue's state needs,
// looked up on the first print. Linked to the program, the library and
// what it needs (TLS, Kerberos, service discovery) would be loaded at every
// start; when a job goes out, Qt's CUPS support has loaded it already.
struct CupsCalls {
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsCopyDestInfo) copyDestInfo = nullptr;
    decltype(&cupsFindDestDefault) findDestDefault = nullptr;
    decltype(&cupsFreeDestInfo) freeDestInfo = nullptr;
    decltype(&ippGetResolution) getResolution = nullptr;
    decltype(&cupsServer) server = nullptr;
    decltype(&ippPort) port = nullptr;
    decltype(&cupsEncryption) encryption = nullptr;
    decltype(&httpConnect2) connect = nullptr;
    decltype(&httpSetTimeout) setTimeout = nullptr;
    decltype(&httpClose) close = nullptr;
    decltype(&ippNewRequest) newRequest = nullptr;
    decltype(&cupsDoRequest) doRequest = nullptr;
    decltype(&ippDelete) deleteIpp = nullptr;
};

// Null when the library or one of its calls is missing.
const CupsCalls* Cups() {
    static const CupsCalls calls = [] {
        CupsCalls found;
        QLibrary library(QStringLiteral("cups"), 2);
        if (!library.load())
            return found;
        found.getNamedDest =
            reinterpret_cast<decltype(&cupsGetNamedDest)>(library.resolve("cupsGetNamedDest"));
        found.getOption =
            reinterpret_cast<decltype(&cupsGetOption)>(library.resolve("cupsGetOption"));
        found.freeDests =
            reinterpret_cast<decltype(&cupsFreeDests)>(library.resolve("cupsFreeDests"));
        found.copyDestInfo =
            reinterpret_cast<decltype(&cupsCopyDestInfo)>(library.resolve("cupsCopyDestInfo"));
        found.findDestDefault = reinterpret_cast<decltype(&cupsFindDestDefault)>(
            library.resolve("cupsFindDestDefault"));
        found.freeDestInfo =
            reinterpret_cast<decltype(&cupsFreeDestInfo)>(library.resolve("cupsFreeDestInfo"));
        found.getResolution =
            reinterpret_cast<decltype(&ippGetResolution)>(library.resolve("ippGetResolution"));
        found.server = reinterpret_cast<decltype(&cupsServer)>(library.resolve("cupsServer"));
        found.port = reinterpret_cast<decltype(&ippPort)>(library.resolve("ippPort"));
        found.encryption =
            reinterpret_cast<decltype(&cupsEncryption)>(library.resolve("cupsEncryption"));
        found.connect = reinterpret_cast<decltype(&httpConnect2)>(library.resolve("httpConnect2"));
        found.setTimeout =
            reinterpret_cast<decltype(&httpSetTimeout)>(library.resolve("httpSetTimeout"));
        found.close = reinterpret_cast<decltype(&httpClose)>(library.resolve("httpClose"));
        found.newRequest =
            reinterpret_cast<decltype(&ippNewRequest)>(library.resolve("ippNewRequest"));
        found.doRequest =
            reinterpret_cast<decltype(&cupsDoRequest)>(library.resolve("cupsDoRequest"));
        found.deleteIpp = reinterpret_cast<decltype(&ippDelete)>(library.resolve("ippDelete"));
        if (!found.getNamedDest || !found.getOption || !found.freeDests || !found.copyDestInfo ||
            !found.findDestDefault || !found.freeDestInfo || !found.getResolution ||
            !found.server || !found.port || !found.encryption || !found.connect ||
            !found.setTimeout || !found.close || !found.newRequest || !found.doRequest ||
            !found.deleteIpp)
            return CupsCalls{};
        return found;
    }();
    return calls.getNamedDest ? &calls : nullptr;
}

// How long the print server may take to accept the connection, and then to
// answer, before it counts as not answering.
constexpr int kServerConnectMilliseconds = 3000;
constexpr double kServerAnswerSeconds = 3.0;

// One small request to the print server (its default queue) on a connection
// of our own with short time limits. libcups waits up to a minute for each
// answer, on every one of the many calls that Qt's printer support and the
// queue's state make; a server that accepts and never answers (a laptop
// away from its office) would freeze the window for minutes. No server at
// all is no such case: every call fails at once.
bool ServerIsSilentNow(const CupsCalls& cups) {
    const auto start = std::chrono::steady_clock::now();
    int cancel = 0;
    http_t* http = cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(),
                                1, kServerConnectMilliseconds, &cancel);
    if (!http) {
        // Refused at once: no server. Not accepted in time: a silent one.
        const auto waited = std::chrono::steady_clock::now() - start;
        return waited >= std::chrono::milliseconds(kServerConnectMilliseconds / 2);
    }
    bool timedOut = false;
    cups.setTimeout(
        http, kServerAnswerSeconds,
        [](http_t*, void* flag) {
            *static_cast<bool*>(flag) = true;
            return 0; // give up
        },
        &timedOut);
    ipp_t* answer = cups.doRequest(http, cups.newRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    cups.deleteIpp(answer);
    cups.close(http);
    return timedOut;
}
#endif

// Whether the print server takes connections but does not answer them,
// asked on a thread of its own: meanwhile the window keeps painting and
// answering the window system (user input waits), and after a few seconds
// at most the answer is yes. False where there is no CUPS to ask.
bool PrintServerIsSilent() {
#ifdef TORVAN_HAVE_CUPS
    const CupsCalls* cups = Cups();
    if (!cups)
        return false;
    if (!QCoreApplication::instance())
        return ServerIsSilentNow(*cups);
    QEventLoop loop;
    std::promise<bool> promise;
    std::future<bool> silent = promise.get_future();
    std::thread asking([&] {
        promise.set_value(ServerIsSilentNow(*cups));
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // A server that answers, or none at all, is known at once; only one that
    // keeps us waiting needs the window's events to run meanwhile.
    if (silent.wait_for(std::chrono::milliseconds(250)) != std::future_status::ready)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    asking.join();
    return silent.get();
#else
    return false;
#endif
}

// Whether the printer's CUPS queue takes a job now. Qt's print engine hands
// the finished job to CUPS without looking at the answer, so a queue that is
// stopped or rejects jobs would swallow the print without a word. Printers
// that are no CUPS queue (a PDF file) always take it; without the CUPS
// library the question cannot be asked and the job goes to Qt as it is.
bool QueueTakesJobs(const QPrinter& printer) {
#ifdef TORVAN_HAVE_CUPS
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty())
        return true;
    const CupsCalls* cups = Cups();
    if (!cups)
        return true;
    cups_dest_t* dest = cups->getNamedDest(
        CUPS_HTTP_DEFAULT, printer.printerName().toLocal8Bit().constData(), nullptr);
    if (!dest)
        return false; // the queue or its server is gone
    const char* state = cups->getOption("printer-state", dest->num_options, dest->options);
    const char* accepting =
        cups->getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool stopped = state && std::strcmp(state, "5") == 0;
    const bool rejecting = accepting && std::strcmp(accepting, "false") == 0;
    cups->freeDests(1, dest);
    return !stopped && !rejecting;
#else
    Q_UNUSED(printer);
    return true;
#endif
}

// The resolution the queue prints at (its default "printer-resolution", from
// the PPD's DefaultResolution), in dots per inch; 0 where the printer is no
// CUPS queue or does not tell. Qt's high-resolution printer draws in 1200
// dpi units whatever the queue prints at, so the queue's own dots must be
// asked for here.
int QueueDotsPerInch(const QPrinter& printer) {
#ifdef TORVAN_HAVE_CUPS
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty())
        return 0;
    const CupsCalls* cups = Cups();
    if (!cups)
        return 0;
    cups_dest_t* dest = cups->getNamedDest(
        CUPS_HTTP_DEFAULT, printer.printerName().toLocal8Bit().constData(), nullptr);
    if (!dest)
        return 0;
    int dpi = 0;
    if (cups_dinfo_t* info = cups->copyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        if (ipp_attribute_t* value =
                cups->findDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")) {
            int y = 0;
            ipp_res_t units = IPP_RES_PER_INCH;
            const int x = cups->getResolution(value, 0, &y, &units);
            dpi = units == IPP_RES_PER_CM ? qRound(x * 2.54) : x;
        }
        cups->freeDestInfo(info);
    }
    cups->freeDests(1, dest);
    return dpi > 0 && dpi <= 9600 ? dpi : 0;
#else
    Q_UNUSED(printer);
    return 0;
#endif
}

} // namespace

SheetPrinter::SheetPrinter() : documentName_(ProgramName()) {}
SheetPrinter::~SheetPrinter() = default;

PrintResult SheetPrinter::SendPage(const RecordingSurface& page) {
    // Everything below asks CUPS, on this thread and with long time limits:
    // first make sure that the server answers at all.
    if ((!chosen_ || printer_->outputFormat() == QPrinter::NativeFormat) && PrintServerIsSilent())
        return PrintResult::QueueRefused;
    if (!chosen_)
        printer_ = DefaultPrinter(); // the default printer as it is now
    QPrinter& target = *printer_;
    target.setDocName(documentName_);
    if (!QueueTakesJobs(target))
        return PrintResult::QueueRefused;
    PrinterSurface surface(target, QueueDotsPerInch(target));
    if (!surface.begin())
        return PrintResult::CannotStartJob;
    page.replay(surface);
    if (surface.failed()) {
        surface.abort();
        return PrintResult::FailedWhilePrinting;
    }
    return surface.end() ? PrintResult::Printed : PrintResult::FailedAtEnd;
}

QPrinter* SheetPrinter::printerToSetUp() {
    // The setup lists the server's printers: not from a server that takes
    // the question and never answers.
    if ((!chosen_ || printer_->outputFormat() == QPrinter::NativeFormat) && PrintServerIsSilent())
        return nullptr;
    if (!chosen_)
        printer_ = DefaultPrinter(); // start from the default printer as it is now
    return printer_.get();
}

QPrinter& SheetPrinter::printer() {
    if (!printer_)
        printer_ = DefaultPrinter();
    return *printer_;
}

void SheetPrinter::usePrinter(std::unique_ptr<QPrinter> printer) {
    if (!printer)
        return;
    printer_ = std::move(printer);
    chosen_ = true;
}

void SheetPrinter::setDocumentName(const QString& name) {
    documentName_ = name;
}

} // namespace torvan
