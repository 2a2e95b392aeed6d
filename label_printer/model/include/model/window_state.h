#pragma once
// The main window's state as the settings store keeps it, MainWindowState:
// 0 normal, 1 minimised, 2 maximised.

#include <Qt>

namespace torvan {

// The state of the first run, and of a stored number outside 0-2.
inline constexpr int kNormalWindowState = 0;
inline constexpr int kLastWindowState = 2;

// The number of a window's state (full screen counts as normal).
int WindowStateCode(Qt::WindowStates states);
// The window state of a stored number; normal for any other number.
Qt::WindowState WindowStateOfCode(int code);

} // namespace torvan
