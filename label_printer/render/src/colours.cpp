#include "render/colours.h"

#include <optional>

namespace torvan {

namespace {

constexpr uint32_t kSystemColourBit = 0x80000000u;

struct PaletteColour {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The Windows system colour indices and their counterparts in the
// application palette. The sheet is drawn like a text field: "window" is the
// palette's Base and "window text" its Text.
std::optional<PaletteColour> PaletteColourOf(uint32_t index) {
    using P = QPalette;
    switch (index) {
    case 0x00: // scroll bar
        return PaletteColour{P::Active, P::Button};
    case 0x01: // desktop
        return PaletteColour{P::Active, P::Dark};
    case 0x02: // active caption
    case 0x1B: // gradient of the active caption
    case 0x0D: // highlight
    case 0x1D: // menu highlight
        return PaletteColour{P::Active, P::Highlight};
    case 0x03: // inactive caption
    case 0x1C: // gradient of the inactive caption
        return PaletteColour{P::Inactive, P::Highlight};
    case 0x04: // menu
    case 0x1E: // menu bar
        return PaletteColour{P::Active, P::Window};
    case 0x05: // window
        return PaletteColour{P::Active, P::Base};
    case 0x06: // window frame
    case 0x15: // 3-D dark shadow
        return PaletteColour{P::Active, P::Shadow};
    case 0x07: // menu text
        return PaletteColour{P::Active, P::WindowText};
    case 0x08: // window text
        return PaletteColour{P::Active, P::Text};
    case 0x09: // caption text
    case 0x0E: // highlighted text
        return PaletteColour{P::Active, P::HighlightedText};
    case 0x0A: // active border
    case 0x0B: // inactive border
    case 0x0F: // button face
        return PaletteColour{P::Active, P::Button};
    case 0x0C: // application workspace
    case 0x10: // button shadow
        return PaletteColour{P::Active, P::Dark};
    case 0x11: // grey text
        return PaletteColour{P::Disabled, P::Text};
    case 0x12: // button text
        return PaletteColour{P::Active, P::ButtonText};
    case 0x13: // inactive caption text
        return PaletteColour{P::Inactive, P::HighlightedText};
    case 0x14: // button highlight
        return PaletteColour{P::Active, P::Light};
    case 0x16: // 3-D light
        return PaletteColour{P::Active, P::Midlight};
    case 0x17: // tool tip text
        return PaletteColour{P::Active, P::ToolTipText};
    case 0x18: // tool tip background
        return PaletteColour{P::Active, P::ToolTipBase};
    case 0x1A: // hot-tracked item
        return PaletteColour{P::Active, P::Link};
    default:
        return std::nullopt;
    }
}

} // namespace

bool IsSystemColour(int32_t value) {
    return (static_cast<uint32_t>(value) & kSystemColourBit) != 0;
}

QColor ColourFromValue(int32_t value, const QPalette& palette) {
    const auto v = static_cast<uint32_t>(value);
    if (IsSystemColour(value)) {
        // An index without a counterpart is drawn like window text, so that
        // what it colours stays visible.
        const PaletteColour pc = PaletteColourOf(v & 0x00FFFFFFu)
                                     .value_or(PaletteColour{QPalette::Active, QPalette::Text});
        return palette.color(pc.group, pc.role);
    }
    return QColor(static_cast<int>(v & 0xFFu), static_cast<int>((v >> 8) & 0xFFu),
                  static_cast<int>((v >> 16) & 0xFFu));
}

int32_t ValueFromColour(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return static_cast<int32_t>(static_cast<uint32_t>(rgb.red()) |
                                (static_cast<uint32_t>(rgb.green()) << 8) |
                                (static_cast<uint32_t>(rgb.blue()) << 16));
}

} // namespace torvan
