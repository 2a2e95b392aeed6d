#pragma once
// The help viewer as the main window sees it. The viewer itself, with Qt
// Help and Qt Sql under it, lives in a module of its own that the program
// loads when help is first asked for (ui/main/help_module.h), so that a session
// that never opens the help never loads them.

#include <QString>
#include <QUrl>

class QWidget;

namespace torvan {

class HelpWindow {
public:
    virtual ~HelpWindow() = default;

    // The viewer's window; it deletes itself when closed.
    virtual QWidget* widget() = 0;
    // The contents tab and the first page.
    virtual void showContents() = 0;
    // The keyword tab with an empty keyword field that has the focus.
    virtual void showKeywordSearch() = 0;
    // The page of a topic number (11, 13, 14, ...); the contents when the
    // help file does not know the number.
    virtual void showTopic(int topic) = 0;
    // True when the help file was found and read.
    virtual bool isReady() const = 0;
    virtual QUrl currentPage() const = 0;
};

// The module's one entry point: a new viewer, with no parent, on the help
// collection in helpFolder (empty: found relative to the program).
using CreateHelpWindowFunction = HelpWindow* (*)(const QString& helpFolder);
inline constexpr char kCreateHelpWindowSymbol[] = "torvan_create_help_window";

} // namespace torvan
