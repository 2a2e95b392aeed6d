#pragma once
// Maps the Windows Japanese face names that label files use (ＭＳ Ｐゴシック,
// MS Gothic, ＭＳ 明朝, MS UI Gothic, Meiryo, ...) to installed Japanese faces,
// inside this process only. Call once after the QGuiApplication exists.

namespace torvan {

void InstallFontSubstitutions();

} // namespace torvan
