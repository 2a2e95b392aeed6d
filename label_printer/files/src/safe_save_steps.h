#pragma once
// The steps of a save in place, for the tests that end a save part way (as
// a kill would) and look at what it left.

#include <functional>

namespace torvan::safe_save_steps {

enum class Step {
    BeforeInPlaceWrite, // the room is taken, nothing written yet
    BeforeInPlaceCut,   // the new bytes and the padding are on the disk
};

// Called at each step; none by default.
void SetStepHook(std::function<void(Step)> hook);

} // namespace torvan::safe_save_steps
