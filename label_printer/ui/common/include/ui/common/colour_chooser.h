#pragma once
// ChooseColour: Qt's colour dialog titled "色の設定".

#include <cstdint>

class QWidget;

namespace torvan {

// Shows the colour dialog with colour preselected (a system colour index is
// shown in its current value). Returns true and sets colour to the chosen
// plain 0x00BBGGRR value; false on cancel, colour unchanged.
bool ChooseColour(QWidget* parent, int32_t& colour);

} // namespace torvan
