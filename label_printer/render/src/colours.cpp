#include "render/colours.h"

namespace torvan {

namespace {
constexpr uint32_t kSystemColourBit = 0x80000000u;
} // namespace

bool IsSystemColour(int32_t value) { return (static_cast<uint32_t>(value) & kSystemColourBit) != 0; }

QColor ColourFromValue(int32_t value, const QPalette& palette) {
    (void)palette;
    const auto v = static_cast<uint32_t>(value);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

int32_t ValueFromColour(const QColor& colour) {
    return static_cast<int32_t>(static_cast<uint32_t>(colour.red()) |
                                (static_cast<uint32_t>(colour.green()) << 8) |
                                (static_cast<uint32_t>(colour.blue()) << 16));
}

} // namespace torvan
