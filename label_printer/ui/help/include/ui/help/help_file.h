#pragma once
// The help file TORVAN-K.rcc: the pages, their stylesheet and the contents
// list (help_book.h), packed by rcc at the build into one binary Qt
// resource. It lies beside the program, or once installed in
// ../share/torvan-k. On first use it is checked against the digest the
// program was built with and registered as resources under :/help/.

#include "ui/help/help_book.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace torvan {

inline constexpr char kHelpFileName[] = "TORVAN-K.rcc";

// The help file for a program in programFolder: beside it if there, else
// in programFolder/../share/torvan-k if there, else the path beside it.
QString HelpFileForProgram(const QString& programFolder);
// The help file in folder; the program's own (HelpFileForProgram) when
// folder is empty.
QString FindHelpFile(const QString& folder = QString());

// Reads the help file at path and makes its pages available (registered
// once per run; every later call checks the file again). nullopt when the
// file is missing, cannot be read or is damaged; *error then says so in
// the user's words, with the path.
std::optional<HelpBook> OpenHelpFile(const QString& path, QString* error);

// The address of a page of the registered help, e.g. qrc:/help/index.html.
QUrl HelpPageUrl(const QString& page);
// The page of an address of the help: its file name, "" for any other.
QString HelpPageOfUrl(const QUrl& url);

} // namespace torvan
