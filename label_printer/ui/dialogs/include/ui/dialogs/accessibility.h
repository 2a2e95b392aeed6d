#pragma once
// What a screen reader learns of the program's own controls: a clickable
// label is a button named by its accessible name and the text it shows; a
// spin button is a spin box with the value it changes. Qt's own controls
// describe themselves.

#include <QColor>
#include <QString>

namespace torvan::dialogs {

// Registers the interfaces of ClickableLabel (and ColourBox) and SpinButton
// with Qt's accessibility; the controls call it when they are made.
void InstallControlAccessibility();

// A colour as a screen reader reads it: "赤 255 緑 0 青 0".
QString SpokenColour(const QColor& colour);

} // namespace torvan::dialogs
