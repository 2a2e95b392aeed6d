#pragma once
// The helpers that name the editing dialogs' controls and place them in
// twips.
//
// Rows of like controls form arrays: element i of the array `name` is the
// widget whose objectName is "name_i" (txtItemEdit_0 ... txtItemEdit_9,
// optCuttingLine_1, LinCorrectLine_0). ArrayName builds these names.

#include <QPointF>
#include <QSize>
#include <QString>

class QPushButton;
class QWidget;

namespace torvan::dialogs {

QString ArrayName(const QString& name, int index);

// PlaceTwips (window_placement/twips.h), growing the width to the widget's size hint so that a
// caption is never cut.
void PlaceTwipsFitted(QWidget* widget, int left, int top, int width, int height);

// A command button of the editing dialogs (1230 x 330 twips) at left, top.
QPushButton* MakeCommandButton(QWidget* parent, const QString& name, const QString& caption,
                               int left, int top);

// Gives a dialog its fixed client size in twips, a frame without minimise
// and maximise buttons, and keeps it out of the task bar.
void MakeFixedDialog(QWidget* dialog, QSize twips);

// Moves a dialog's frame to a remembered place (left, top in twips), kept
// on a screen: a place on a monitor removed since, or one that would leave
// part of the dialog off the screen, is moved as little as it takes.
void MoveToRemembered(QWidget* dialog, float left, float top);
// The left and top of the dialog's frame in twips, to be remembered.
QPointF RememberedPlace(const QWidget* dialog);

} // namespace torvan::dialogs
