#include "render/preview.h"

namespace torvan {

std::optional<double> ZoomFactorOf(int zoomType) {
    switch (zoomType) {
    case 0:
        return 0.5;
    case 1:
        return 0.75;
    case 2:
        return 1.0;
    case 3:
        return 2.0;
    default:
        return std::nullopt;
    }
}

void RedrawSheet(DrawingSurface& surface, const LabelSheet&, const PreviewOptions&) { surface.clear(); }

} // namespace torvan
