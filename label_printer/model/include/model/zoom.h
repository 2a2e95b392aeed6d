#pragma once
// The zoom of the preview, MainViewZoomType: 50, 75, 100 or 200 %.

#include <optional>

namespace torvan {

// The settings store keeps the type's number, 0-3.
enum class ZoomType { Percent50 = 0, Percent75 = 1, Percent100 = 2, Percent200 = 3 };

// The zoom of the first run, and of a stored number outside 0-3.
constexpr ZoomType kDefaultZoomType = ZoomType::Percent75;

// The zoom type of a stored number; none outside 0-3.
std::optional<ZoomType> ZoomTypeOf(int number);
// The number the settings store keeps.
constexpr int ZoomNumber(ZoomType type) {
    return static_cast<int>(type);
}
// ZoomFactor of a zoom type: 0.5, 0.75, 1 or 2.
double ZoomFactorOf(ZoomType type);

} // namespace torvan
