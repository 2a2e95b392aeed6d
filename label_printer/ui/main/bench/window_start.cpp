// measure_window_start: starts a window program under the X server of
// DISPLAY and measures, from the X server's own events, how long it takes
// from the start of the process until its window (found by its title) has
// been painted completely: every pixel of the window has been drawn into at
// least once since it was made (the DAMAGE extension reports each drawing).
// Then, once the window has been quiet for a moment, the process's peak and
// current resident set (VmHWM, VmRSS). With --keys, it then presses the
// given function keys in turn (XTEST), each once the window is quiet again,
// and reads the resident set once more. The program is ended with SIGTERM.
//
//   measure_window_start --title TITLE [--keys F6,F7,F8,F5] [--repeat N] -- PROGRAM [ARG...]
//
// Prints one line: milliseconds to the complete paint, VmHWM and VmRSS in
// KiB, the processor time of all its threads until the complete paint was
// seen (milliseconds), and with --keys VmHWM and VmRSS after the keys. Exits non-zero when
// the window does not appear or is not painted within a minute.

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Rebuilds, from X events, a picture of which pixels each top-level window has had drawn, and
// takes its timings from that. XConnection wraps the requests, Watcher turns events into one
// Coverage per window and picks out the program's window, and main drives both through Watcher's
// until(). Events are handled only inside until(), so every wait has to go through it. The
// connection must exist before the program is started, because only windows whose creation was
// seen are tracked. The memory and processor figures come from /proc instead, and must be read
// while the process still lives.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kLimit = std::chrono::seconds(60);
// How long the window must go without drawing to count as quiet.
constexpr auto kQuietStart = std::chrono::milliseconds(300);
// Shorter than the wait after the start, as it is spent after each key press.
constexpr auto kQuietKey = std::chrono::milliseconds(150);

// std::exit does not destroy main's local objects and does not touch the started program, so main
// calls End first when the paint does not come.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "measure_window_start: %s\n", what.c_str());
    std::exit(1);
}

double MsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Which pixels of a window have been drawn into since it got its size.
struct Coverage {
    int width = 0;
    int height = 0;
    // One byte per pixel, row after row: 0 is not yet drawn, 1 is drawn. covered is the count of
    // ones, so complete() need not scan the rows.
    std::vector<unsigned char> drawn;
    long covered = 0;

    void reset(int w, int h) {
        width = w;
        height = h;
        drawn.assign(size_t(w) * size_t(h), 0);
        covered = 0;
    }
    // Clips the rectangle to the window before marking it. With x = -5 and w = 10, columns 0 to 4
    // are marked; a rectangle wholly outside leaves the loops empty.
    void add(int x, int y, int w, int h) {
        const int left = std::max(0, x), top = std::max(0, y);
        const int right = std::min(width, x + w), bottom = std::min(height, y + h);
        for (int row = top; row < bottom; ++row) {
            unsigned char* p = drawn.data() + size_t(row) * size_t(width);
            for (int column = left; column < right; ++column) {
                // Counts before marking, so a pixel drawn twice, or in overlapping rectangles,
                // counts once.
                covered += p[column] == 0;
                p[column] = 1;
            }
        }
    }
    // A window without a size is never complete, though its count of 0 would match. At 466 by 400,
    // covered must reach 186400.
    bool complete() const { return width > 0 && height > 0 && covered == long(width) * height; }
};

struct Window {
    Coverage coverage;
    bool mapped = false;
};

class XConnection {
public:
    XConnection() {
        // A null name makes xcb take the display from DISPLAY. xcb_connect reports failure through
        // the connection's error state, not by a null pointer, hence the check that follows.
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_))
            Fail("cannot connect to the X server of DISPLAY");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present)
            Fail("the X server has no DAMAGE extension");
        // The server assigns the event numbers of extensions at run time, so the number handle()
        // compares with is computed from the extension's first event.
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        // The extension expects the client to announce its version before other DAMAGE requests.
        // The reply itself is not needed and is freed at once.
        free(xcb_damage_query_version_reply(connection_,
                                            xcb_damage_query_version(connection_, 1, 1), nullptr));
        // On the root window this mask brings the create, configure, map and destroy events of the
        // top-level windows. The server handles a connection's requests in order, so once the atom
        // replies below have arrived the mask is in force.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        utf8_ = atom("UTF8_STRING");
        netWmName_ = atom("_NET_WM_NAME");
        xcb_flush(connection_);
    }
    ~XConnection() { xcb_disconnect(connection_); }

    xcb_connection_t* get() const { return connection_; }
    xcb_window_t root() const { return root_; }
    uint8_t damageEvent() const { return damageEvent_; }

    // Prefers the UTF-8 title and falls back to the older WM_NAME, which is asked for as plain
    // STRING. A missing property, or one of another type, reads as empty.
    std::string title(xcb_window_t window) {
        std::string name = property(window, netWmName_, utf8_);
        return name.empty() ? property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : name;
    }

    // Raw rectangles report each drawing with its area, without the damage having to be subtracted
    // in between. The flush matters: until() sends nothing itself, so an unsent request would
    // leave drawings unreported.
    void watchDrawing(xcb_window_t window) {
        xcb_damage_create(connection_, xcb_generate_id(connection_), window,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(connection_);
    }

    // Looks up the first key code that carries the keysym in any of its columns. The reply is a
    // table with one row per key code, starting at min_keycode: if that is 8, row 59 stands for
    // key code 67.
    std::optional<xcb_keycode_t> keycodeOf(xcb_keysym_t keysym) {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, uint8_t(count)),
            nullptr);
        if (!reply)
            return std::nullopt;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        std::optional<xcb_keycode_t> found;
        for (int code = 0; code < count && !found; ++code) {
            for (int i = 0; i < reply->keysyms_per_keycode; ++i) {
                if (syms[code * reply->keysyms_per_keycode + i] == keysym) {
                    found = xcb_keycode_t(setup->min_keycode + code);
                    break;
                }
            }
        }
        // syms points into the reply, so it can be freed only after the search.
        free(reply);
        return found;
    }

    // Gives the window the focus first, so that the key reaches it whichever window had the focus
    // before. The release must follow the press, or the server would regard the key as held down.
    void pressKey(xcb_window_t window, xcb_keycode_t code) {
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_test_fake_input(connection_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, root_, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, root_, 0, 0, 0);
        xcb_flush(connection_);
    }

private:
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return result;
    }

    // Reads up to 1024 units of four bytes, that is 4096 bytes. The value is not null-terminated,
    // so its length is passed along. A failed request gives an empty string.
    std::string property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, name, type, 0, 1024), nullptr);
        std::string value;
        if (reply) {
            value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         size_t(xcb_get_property_value_length(reply)));
            free(reply);
        }
        return value;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    uint8_t damageEvent_ = 0;
    xcb_atom_t utf8_ = XCB_ATOM_NONE;
    xcb_atom_t netWmName_ = XCB_ATOM_NONE;
};

// The window of the program and what has been drawn into each window.
class Watcher {
public:
    // Keeps a reference to the connection, which must outlive the watcher; main declares it first.
    Watcher(XConnection& x, std::string title) : x_(x), title_(std::move(title)) {}

    // Handles the events until done() or the deadline; false at the deadline.
    template <typename Done> bool until(Clock::time_point deadline, Done done) {
        while (!done()) {
            // done() is asked after each event, so the wait stops at the very event that fulfils
            // it. Events still queued stay there for the next call.
            while (xcb_generic_event_t* event = xcb_poll_for_event(x_.get())) {
                handle(event);
                free(event);
                if (done())
                    return true;
            }
            if (xcb_connection_has_error(x_.get()))
                Fail("the X connection broke");
            const auto now = Clock::now();
            // Asks once more, as a condition that depends on time may have come true since the
            // last check.
            if (now >= deadline)
                return done();
            pollfd fd{xcb_get_file_descriptor(x_.get()), POLLIN, 0};
            // The added millisecond makes up for the rounding down, so poll does not wake just
            // before the deadline. The cap of 50 ms lets conditions that depend on time, as in
            // untilQuiet, be checked when no event arrives.
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
            ::poll(&fd, 1, int(std::min<long long>(wait.count() + 1, 50)));
        }
        return true;
    }

    // Handles events until the program's window has drawn nothing for quiet.
    void untilQuiet(std::chrono::milliseconds quiet) {
        // A window that never stops drawing holds the measurement up for ten seconds at most; the
        // result of until() is ignored and the caller goes on.
        const auto limit = Clock::now() + std::chrono::seconds(10);
        until(limit, [&] { return Clock::now() - lastDrawing_ >= quiet; });
    }

    std::optional<xcb_window_t> window() const { return window_; }
    // Tells the present state: a change of size empties the coverage and makes this false again,
    // while paintedAt_ keeps the first completion.
    bool painted() const {
        if (!window_)
            return false;
        return windows_.at(*window_).coverage.complete();
    }
    Clock::time_point paintedAt() const { return paintedAt_; }
    Clock::time_point lastDrawing() const { return lastDrawing_; }

private:
    void handle(xcb_generic_event_t* event) {
        // The top bit marks events sent by another client with SendEvent; it is masked off to
        // leave the type.
        const uint8_t type = event->response_type & 0x7f;
        if (type == x_.damageEvent()) {
            const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            const auto found = windows_.find(damage->drawable);
            if (found == windows_.end())
                return;
            // Coverage is kept for every tracked window, since drawing is recorded whether or not
            // the program's window has been identified yet.
            found->second.coverage.add(damage->area.x, damage->area.y, damage->area.width,
                                       damage->area.height);
            if (window_ && *window_ == damage->drawable) {
                // The time is when the event is handled here. One reading serves both values, so
                // paintedAt_ equals the time of the drawing that completed the window.
                lastDrawing_ = Clock::now();
                if (!paintedSeen_ && found->second.coverage.complete()) {
                    paintedSeen_ = true;
                    paintedAt_ = lastDrawing_;
                }
            }
            return;
        }
        switch (type) {
        case XCB_CREATE_NOTIFY: {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            // Override-redirect windows, such as pop-up menus and tooltips, bypass the window
            // manager and are not tracked.
            if (created->parent != x_.root() || created->override_redirect)
                return;
            windows_[created->window].coverage.reset(created->width, created->height);
            // Watched from its making on, so that no drawing is missed.
            x_.watchDrawing(created->window);
            return;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* configured = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            // Windows that existed before the connection was made are not in the map, and their
            // changes are ignored.
            const auto found = windows_.find(configured->window);
            if (found == windows_.end())
                return;
            Coverage& coverage = found->second.coverage;
            // A new size is a new window to paint.
            if (coverage.width != configured->width || coverage.height != configured->height)
                coverage.reset(configured->width, configured->height);
            return;
        }
        case XCB_MAP_NOTIFY: {
            const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
            const auto found = windows_.find(mapped->window);
            // The first mapped window with the right title is kept; later ones are not considered.
            if (found == windows_.end() || window_)
                return;
            found->second.mapped = true;
            // The title is read at mapping because a window has no properties yet at the moment it
            // is created.
            if (x_.title(mapped->window) == title_) {
                window_ = mapped->window;
                // Quiet is counted from the mapping until the first drawing arrives.
                lastDrawing_ = Clock::now();
            }
            return;
        }
        case XCB_DESTROY_NOTIFY:
            windows_.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
            return;
        default:
            return;
        }
    }

    XConnection& x_;
    std::string title_;
    std::map<xcb_window_t, Window> windows_;
    std::optional<xcb_window_t> window_;
    bool paintedSeen_ = false;
    Clock::time_point paintedAt_;
    Clock::time_point lastDrawing_;
};

struct Memory {
    // -1 means that the field was not found.
    long peakKib = -1;
    long currentKib = -1;
};

// Splits each line at white space: "VmHWM: 51234 kB" gives the key "VmHWM:" and the value 51234,
// and the unit is left unread. A process that has already ended has no such lines, which leads to
// Fail.
Memory MemoryOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    Memory memory;
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        long value = 0;
        fields >> key >> value;
        if (key == "VmHWM:")
            memory.peakKib = value;
        else if (key == "VmRSS:")
            memory.currentKib = value;
    }
    if (memory.peakKib < 0 || memory.currentKib < 0)
        Fail("cannot read the memory of the program");
    return memory;
}

// The processor time that all threads of the process have run so far, in
// milliseconds (the scheduler's own count): unlike the time on the clock,
// it does not grow while the machine runs other work.
double RunTimeMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    if (DIR* dir = ::opendir(tasks.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            // The first number in schedstat is the time run in nanoseconds. A thread may end
            // between the listing and this read; it then adds nothing.
            std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
            double running = 0;
            if (stat >> running)
                ns += running;
        }
        ::closedir(dir);
    }
    return ns / 1e6;
}

// Expects a null-terminated argument list, which the tail of argv is. posix_spawn does not search
// PATH, so program[0] must be a path to the file.
pid_t Start(char** program) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The program's own output is discarded, so that it cannot mix with the line of results.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // The error number is the return value; errno is not used for it.
    const int error = posix_spawn(&pid, program[0], &actions, nullptr, program, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        Fail(std::string("cannot start ") + program[0] + ": " + std::strerror(error));
    return pid;
}

// Asks politely, then checks every 5 ms for up to 20 seconds before killing. waitpid gives 0 while
// the process still runs, and the call that ends the loop also reaps it.
void End(pid_t pid) {
    ::kill(pid, SIGTERM);
    const auto limit = Clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > limit) {
            std::fprintf(stderr, "measure_window_start: the program did not end; killed\n");
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return;
        }
        ::usleep(5000);
    }
}

xcb_keysym_t FunctionKey(const std::string& name) {
    if (name.size() < 2 || name[0] != 'F')
        Fail("not a function key: " + name);
    const int number = std::atoi(name.c_str() + 1);
    if (number < 1 || number > 12)
        Fail("not a function key: " + name);
    // The keysyms of the function keys are consecutive: F6 gives 0xffbe + 5 = 0xffc3.
    return xcb_keysym_t(0xffbe + number - 1); // XK_F1 ...
}

// Drops empty parts: "F6,,F8" gives two keys, and an empty list gives none, which makes main skip
// the key round.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> parts;
    std::stringstream stream(list);
    std::string part;
    while (std::getline(stream, part, ','))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

} // namespace

int main(int argc, char** argv) {
    std::string title, keys;
    int repeat = 1;
    // Outlives the loop: after "--" it is the index of the program's name, from which Start takes
    // the arguments.
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        // Each option takes a value, so this check covers the argv[++i] in the branches below.
        if (i + 1 >= argc)
            Fail("missing value of " + arg);
        if (arg == "--title")
            title = argv[++i];
        else if (arg == "--keys")
            keys = argv[++i];
        else if (arg == "--repeat")
            repeat = std::atoi(argv[++i]);
        else
            Fail("unknown option " + arg);
    }
    if (i >= argc || title.empty())
        Fail("usage: measure_window_start --title TITLE [--keys F6,F7] [--repeat N] -- PROGRAM "
             "[ARG...]");

    XConnection x;
    std::vector<xcb_keycode_t> codes;
    // The keys are resolved before the program starts, so a wrong name fails with no process to
    // end.
    for (const std::string& key : Split(keys)) {
        const std::optional<xcb_keycode_t> code = x.keycodeOf(FunctionKey(key));
        if (!code)
            Fail("no key code for " + key);
        codes.push_back(*code);
    }
    Watcher watcher(x, title);
    // Read just before the spawn, so the cost of creating the process is part of the result.
    const auto started = Clock::now();
    const pid_t pid = Start(argv + i);
    const bool painted = watcher.until(started + kLimit, [&] { return watcher.painted(); });
    if (!painted) {
        End(pid);
        Fail(watcher.window() ? "the window was not painted completely within a minute"
                              : "no window \"" + title + "\" within a minute");
    }
    const double ms = MsBetween(started, watcher.paintedAt());
    // Taken before the wait for quiet, so that work done after the complete paint is mostly left
    // out.
    const double runMs = RunTimeMs(pid);
    watcher.untilQuiet(kQuietStart);
    const Memory atStart = MemoryOf(pid);
    std::printf("%.1f %ld %ld %.1f", ms, atStart.peakKib, atStart.currentKib, runMs);
    if (!codes.empty()) {
        for (int round = 0; round < repeat; ++round) {
            for (xcb_keycode_t code : codes) {
                // Remembered before the press, so that any later drawing differs from it. A key
                // that causes no drawing costs the full ten seconds, after which the round goes
                // on.
                const auto before = watcher.lastDrawing();
                x.pressKey(*watcher.window(), code);
                // The key's drawing, then quiet.
                watcher.until(Clock::now() + std::chrono::seconds(10),
                              [&] { return watcher.lastDrawing() != before; });
                watcher.untilQuiet(kQuietKey);
            }
        }
        const Memory afterKeys = MemoryOf(pid);
        std::printf(" %ld %ld", afterKeys.peakKib, afterKeys.currentKib);
    }
    std::printf("\n");
    End(pid);
    return 0;
}
