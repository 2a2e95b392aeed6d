/*
 * Runs Qt's colour dialog modally and writes the chosen colour back to the caller only after it
 * was accepted.
 */
#include "ui/common/colour_chooser.h"

#include "render/colours.h"

#include <QApplication>
#include <QColorDialog>

namespace torvan {

bool ChooseColour(QWidget* parent, int32_t& colour) {
    QColorDialog dialog(ColourFromValue(colour, QApplication::palette()), parent);
    dialog.setObjectName(QStringLiteral("colourDialog"));
    dialog.setWindowTitle(QStringLiteral("色の設定"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QColor chosen = dialog.selectedColor();
    // Accepting without a valid colour counts as a cancel.
    if (!chosen.isValid())
        return false;
    colour = ValueFromColour(chosen);
    return true;
}

} // namespace torvan
