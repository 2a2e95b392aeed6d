#pragma once

#include <QFont>
#include <QStringList>
// Maps the Windows Japanese face names that label files use (ＭＳ Ｐゴシック,
// MS Gothic, ＭＳ 明朝, MS UI Gothic, Meiryo, ..., and the HG faces of
// Microsoft Office) to installed Japanese faces, inside this process only;
// other names keep fontconfig's choice. Call once after the QGuiApplication exists.

namespace torvan {

void InstallFontSubstitutions();

// The interface font: the system's default, unless that is a fixed-pitch
// face (fontconfig gives the fixed-pitch IPAGothic under a Japanese locale),
// which becomes the proportional Japanese Gothic face in the same size.
QFont ProportionalInterfaceFont(const QFont& systemFont);

// The Japanese spellings of those Windows face names ("ＭＳ Ｐゴシック",
// "ＭＳ 明朝", "メイリオ", ...), as a Japanese system lists them; their Latin
// spellings name the same faces.
QStringList JapaneseWindowsFaceNames();

} // namespace torvan
