#pragma once

#include <QStringList>
// Maps the Windows Japanese face names that label files use (ＭＳ Ｐゴシック,
// MS Gothic, ＭＳ 明朝, MS UI Gothic, Meiryo, ...) to installed Japanese faces,
// inside this process only. Call once after the QGuiApplication exists.

namespace torvan {

void InstallFontSubstitutions();

// The Japanese spellings of those Windows face names ("ＭＳ Ｐゴシック",
// "ＭＳ 明朝", "メイリオ", ...), as a Japanese system lists them; their Latin
// spellings name the same faces.
QStringList JapaneseWindowsFaceNames();

} // namespace torvan
