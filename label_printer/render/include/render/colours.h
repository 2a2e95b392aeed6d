#pragma once
// Colour values of the label printer: 0x00BBGGRR, or with the high bit set a
// Windows system colour index (0x80000000 + index), drawn in the matching
// colour of the application palette.

#include <QColor>
#include <QPalette>

#include <cstdint>

namespace torvan {

QColor ColourFromValue(int32_t value, const QPalette& palette);

// 0x00BBGGRR of an RGB colour.
int32_t ValueFromColour(const QColor& colour);

bool IsSystemColour(int32_t value);

} // namespace torvan
