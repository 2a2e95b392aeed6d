#include "ui/main/exit_path.h"

namespace torvan {

bool ExitPath::run() {
    if (done_)
        return true;
    if (underWay_)
        return false;
    underWay_ = true;
    const bool goOn = steps_.askAboutUnsavedChanges();
    if (goOn) {
        steps_.storeValues();
        done_ = true;
    }
    underWay_ = false;
    return goOn;
}

bool ExitPath::endSession(bool mayInteract) {
    if (done_)
        return true;
    // The question needs the session manager's leave to interact; without it
    // a modified sheet stops the session end rather than being lost.
    if (steps_.sheetModified() && !mayInteract)
        return false;
    if (!run())
        return false;
    steps_.endProgram();
    return true;
}

ExitPath::SignalOutcome ExitPath::endOnTerminationSignal(bool mayAsk) {
    if (done_ || underWay_)
        return SignalOutcome::Ignored;
    if (mayAsk) {
        if (!run())
            return SignalOutcome::Stayed;
        steps_.endProgram();
        return SignalOutcome::Ended;
    }
    underWay_ = true;
    steps_.keepUnsavedChangesUnasked();
    steps_.storeValues();
    done_ = true;
    underWay_ = false;
    steps_.endProgram();
    return SignalOutcome::Ended;
}

} // namespace torvan
