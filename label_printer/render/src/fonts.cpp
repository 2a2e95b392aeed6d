#include "render/fonts.h"

namespace torvan {

void InstallFontSubstitutions() {}

} // namespace torvan
