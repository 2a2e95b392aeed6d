#pragma once
// The main window's one exit path, whichever way it is taken: the window
// closed, the session's end, or SIGTERM, SIGHUP and SIGINT. It asks about
// unsaved changes, stores the window's values and ends the program, once.

#include <functional>

namespace torvan {

class ExitPath {
public:
    struct Steps {
        // The question about unsaved changes; false keeps the program.
        std::function<bool()> askAboutUnsavedChanges;
        // The question's default answer where no window can ask.
        std::function<void()> keepUnsavedChangesUnasked;
        std::function<bool()> sheetModified;
        // The window's values into the store, then the help viewer closed.
        std::function<void()> storeValues;
        std::function<void()> endProgram;
    };

    enum class SignalOutcome {
        Ignored, // an exit was done or under way
        Stayed,  // the user chose to stay
        Ended,
    };

    explicit ExitPath(Steps steps) : steps_(std::move(steps)) {}

    // The question and the store write, done once. False when the program
    // goes on: the user cancelled, or an exit is already under way.
    bool run();
    // The system's session end, asked with the session manager's leave to
    // interact. False when the session end must be cancelled (the user
    // cancelled, or a modified sheet could not be asked about).
    bool endSession(bool mayInteract);
    // With mayAsk the question is asked as on every exit, and Cancel keeps
    // the program; without it the question takes its default answer as far
    // as that needs no dialog. Then the values are stored and the program
    // ends.
    SignalOutcome endOnTerminationSignal(bool mayAsk);

private:
    Steps steps_;
    bool done_ = false;
    bool underWay_ = false;
};

} // namespace torvan
