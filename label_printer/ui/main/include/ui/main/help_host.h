#pragma once
// The help viewer's lifetime beside the main window: made from the help
// module on the first request, centred over its owner, kept above an open
// dialog, closed on request and at the owner's end.

#include "model/prompt.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace torvan {

class HelpWindow;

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
    // folder: where the help files and the help module are looked for
    // (empty: beside the program); a module that cannot be loaded is told
    // through prompt.
    HelpHost(const QString& folder, UserPrompt& prompt, QWidget* owner);
    // The viewer's window goes with its owner.
    ~HelpHost();
    HelpHost(const HelpHost&) = delete;
    HelpHost& operator=(const HelpHost&) = delete;

    void show(HelpCommand command, int data);
    // The open help viewer, or nullptr.
    HelpWindow* viewer() const;

private:
    QString folder_;
    UserPrompt& prompt_;
    QWidget* owner_;
    // The help viewer while its window lives (it deletes itself on close).
    QPointer<QWidget> widget_;
    HelpWindow* viewer_ = nullptr;
};

} // namespace torvan
