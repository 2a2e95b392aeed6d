#pragma once
// The help viewer's lifetime beside the main window: made on the first
// request from the help file, centred over its owner, kept above an open
// dialog, closed on request and at the owner's end.

#include "model/prompt.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace torvan {

class HelpViewer;

// The help viewer's commands, with the values of the help interface they
// stand for.
enum class HelpCommand {
    Context = 0x0001, // a topic by number
    Quit = 0x0002,
    Finder = 0x000B, // contents
    Key = 0x0101,    // keyword search, no keyword preset
};

class HelpHost {
public:
    // folder: where the help file is looked for (empty: the program's own,
    // ui/help/help_file.h); a help file that is missing or damaged is told
    // through prompt, at every request until it can be read.
    HelpHost(const QString& folder, UserPrompt& prompt, QWidget* owner);
    // The viewer's window goes with its owner.
    ~HelpHost();
    HelpHost(const HelpHost&) = delete;
    HelpHost& operator=(const HelpHost&) = delete;

    void show(HelpCommand command, int data);
    // The open help viewer, or nullptr.
    HelpViewer* viewer() const;

private:
    QString folder_;
    UserPrompt& prompt_;
    QWidget* owner_;
    // The help viewer while its window lives (it deletes itself on close).
    QPointer<HelpViewer> viewer_;
};

} // namespace torvan
