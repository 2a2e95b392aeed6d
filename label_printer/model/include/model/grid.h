#pragma once
// The preview grid as the settings keep it.

#include <cstdint>

namespace torvan {

// 0x8000000F: the system colour for button faces.
inline constexpr int32_t kButtonFaceSystemColour = static_cast<int32_t>(0x8000000Fu);

struct GridSettings {
    int shown = 1;                            // MainGridLine: 1 shown, anything else not
    int spacingMm = 10;                       // MainGridLineSpase
    int32_t colour = kButtonFaceSystemColour; // MainGridLineColor
    bool operator==(const GridSettings&) const = default;
};

} // namespace torvan
