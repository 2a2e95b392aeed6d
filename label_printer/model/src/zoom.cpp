/*
 * Checks that a number lies in the range of zoom types, and gives each zoom type its scale factor.
 */
#include "model/zoom.h"

namespace torvan {

std::optional<ZoomType> ZoomTypeOf(int number) {
    if (number < ZoomNumber(ZoomType::Percent50) || number > ZoomNumber(ZoomType::Percent200))
        return std::nullopt;
    return static_cast<ZoomType>(number);
}

double ZoomFactorOf(ZoomType type) {
    switch (type) {
    case ZoomType::Percent50:
        return 0.5;
    case ZoomType::Percent75:
        break;
    case ZoomType::Percent100:
        return 1.0;
    case ZoomType::Percent200:
        return 2.0;
    }
    // Percent75 leaves the switch to arrive here.
    return 0.75;
}

} // namespace torvan
