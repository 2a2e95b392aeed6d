#pragma once
// Both programs are window programs. Without a display Qt's application
// object ends the process with an abort and a message about reinstalling the
// application, which is untrue. These functions look first, the way Qt
// will choose its window system: the -platform option, else QT_QPA_PLATFORM,
// else the session's own (XDG_SESSION_TYPE=wayland tries Wayland before
// X11), else X11. The X11 display (-display, else DISPLAY) is reached by
// connecting to it; a Wayland compositor by connecting to its socket
// (WAYLAND_SOCKET, else WAYLAND_DISPLAY or "wayland-0" under
// XDG_RUNTIME_DIR). Every other window system of Qt (offscreen, vnc, eglfs
// ...) is left to Qt, and so are Windows and macOS.

#include <QString>

#include <functional>
#include <optional>

class QCommandLineParser;

namespace torvan {

// Why no window system that Qt would take can be reached ("DISPLAY is not
// set", "cannot connect to the X display :5", ...), or nothing when one can.
// The arguments are main()'s.
std::optional<QString> UnreachableDesktop(int argc, char* argv[]);

// Ends the program with exit code 1 when no window system can be reached,
// after one line in Japanese and one in English on stderr:
//   "<program> を起動するにはグラフィカルなデスクトップが必要です。"
//   "<program> needs a graphical desktop to run: <reason>."
// Call after the options that need no display were answered, before the
// QApplication is made.
void RequireGraphicalDesktop(int argc, char* argv[], const char* program);

// Answers --help, --help-all and --version, which need no display, and ends
// the program when one of them is given; else returns. describe gives a
// parser the program's options, the help and version options among them.
// Only the program's own options are parsed here (Qt's -platform and the
// like are left for the QApplication). --help-all lists Qt's own options
// too, the window system's among them, which only a graphical application
// object knows: one is made for the moment on Qt's offscreen platform. Call
// first in main(), while no application object lives.
void AnswerOptionsWithoutDisplay(int argc, char* argv[],
                                 const std::function<void(QCommandLineParser&)>& describe);

} // namespace torvan
