#pragma once
// What the program sets up once, before its main window: Qt's Japanese
// translations, the Japanese font substitutions, the busy pointer and the
// program's icon.

#include "settings_store/settings_store.h"

#include <thread>

class QApplication;
class QIcon;
class QString;
class QStyle;

namespace torvan {

// Loads qtbase_ja.qm from Qt's translations folder.
// Returns whether Qt's own Japanese texts were found.
bool LoadQtJapaneseTranslations(QApplication& app);

// The toolbar pictures and the program's icon; safe to call more than once.
void InitUiResources();

// A toolbar picture by its button's key ("NewFile", ...), and the program's
// icon, from the PNG files that the build drew from their SVG pictures.
QIcon ToolbarIcon(const QString& key);
QIcon ProgramIcon();

// The program's style: the platform's, with the pictures of a toolbar's
// extension button read only when that button is first drawn.
QStyle* CreateProgramStyle();

void PrepareApplication(QApplication& app);

// Whether a window can be shown to the user: the platform has a screen and
// is not one of Qt's windowless ones (offscreen, minimal).
bool CanShowWindows();

// Numbers, sizes and dates the Japanese way in Qt's own dialogs (the file
// dialog's sizes and dates), whatever the user's locale: QLocale's default
// and the formats of Qt's system locale become Japanese. The C library and
// the character set keep the user's locale. Call first in main(), before
// any thread and before the QApplication, which read the environment.
void UseJapaneseConventions();

// The command line is "TORVAN-K [options] [file]". --help and --version print
// and end the program; they are answered before the QApplication is made,
// so that they need no display and show no window. Call first in main().
void AnswerInformationOptions(int argc, char* argv[]);

// The label file named on the command line, or an empty string. An unknown
// option or a second file ends the program with a message on stderr.
QString FileOfCommandLine(const QApplication& app);

// The line the log gets, once at start-up, when the application's settings
// store is refused (see StoreRefusal); nothing for StoreRefusal::None.
void LogRefusedStore(StoreRefusal refusal, const QString& application);

// Makes every thread of the program allocate from the main thread's heap.
// glibc's malloc gives each thread that allocates an arena of its own: the
// font configuration reader's is left a quarter empty once its thread is
// done, and Qt's painting, X and D-Bus threads each keep one with little in
// it, together some 150 KiB of the start-up's peak. Sharing the one heap
// costs the start-up no measurable time (scripts/bench-startup.sh). Call
// first in main(), before any thread; does nothing outside glibc.
void UseOneMallocArena();

// Makes every large block (an image, the window's backing store) a mapping
// of its own that goes back to the system when it is freed. glibc does so
// only until the first such block is freed; from then on it keeps blocks up
// to that size in the heap, and after one look at the sheet at 200 % some
// 20 MiB would stay with the process for the rest of the run. Call first
// in main(); does nothing outside glibc.
void ReturnLargeBlocks();

// Reads the system's font configuration in a thread of its own while the
// application object is made, which does not need it: the first text the
// window measures then finds it read. Made before the QApplication; waits
// for the thread when it goes. Does nothing where fontconfig is not used.
class FontConfigurationReader {
public:
    FontConfigurationReader();
    ~FontConfigurationReader();
    FontConfigurationReader(const FontConfigurationReader&) = delete;
    FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

private:
    std::thread thread_;
};

} // namespace torvan
