/*
 * Converts Qt window state flags to integer codes and back, with anything neither minimised nor
 * maximised treated as normal.
 */
#include "model/window_state.h"

namespace torvan {

namespace {
constexpr int kMinimisedWindowState = 1;
constexpr int kMaximisedWindowState = 2;
} // namespace

int WindowStateCode(Qt::WindowStates states) {
    // Tested first, so a window that is both minimised and maximised gives 1.
    if (states & Qt::WindowMinimized)
        return kMinimisedWindowState;
    if (states & Qt::WindowMaximized)
        return kMaximisedWindowState;
    return kNormalWindowState;
}

Qt::WindowState WindowStateOfCode(int code) {
    switch (code) {
    case kMinimisedWindowState:
        return Qt::WindowMinimized;
    case kMaximisedWindowState:
        return Qt::WindowMaximized;
    default:
        return Qt::WindowNoState;
    }
}

} // namespace torvan
