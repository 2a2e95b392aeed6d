#pragma once
// Finds and loads the help viewer's module (libtorvan-k-help.so): beside the
// executable in the build tree, in the program's private library folder
// (../lib/.../torvan-k, relative to the executable) once installed.

#include "ui/help/help_window.h"

#include <QString>
#include <QtGlobal>

namespace torvan {

// On Windows a DLL beside the program.
#ifdef Q_OS_WIN
inline constexpr char kHelpModuleName[] = "libtorvan-k-help.dll";
#else
inline constexpr char kHelpModuleName[] = "libtorvan-k-help.so";
#endif

// A module of the program (the help's, the print's) by its file name, for a
// program in programFolder: beside it if there, else in its private library
// folder if there, else the path beside it.
QString ModuleForProgram(const QString& programFolder, const QString& moduleName);

// The entry symbol of a module of the program, by the module's full path:
// in folder, or the program's own (ModuleForProgram) when folder is empty.
// Loaded at the first call and kept for the rest of the run; nullptr when
// the module or the symbol cannot be had, and *error then says why.
QFunctionPointer ResolveModuleEntry(const QString& folder, const QString& moduleName,
                                    const char* symbol, QString* error);

// The help module for a program in programFolder (ModuleForProgram).
QString HelpModuleForProgram(const QString& programFolder);

// A new help viewer from the module in folder (empty: the program's own),
// loaded at the first call. nullptr when the module cannot be loaded;
// *error then says why.
HelpWindow* CreateHelpWindow(const QString& folder, QString* error);

} // namespace torvan
