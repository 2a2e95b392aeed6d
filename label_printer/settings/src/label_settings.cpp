#include "settings/label_settings.h"

namespace torvan {

QString LabelSettings::application() { return QStringLiteral("Torvane for Win"); }
QString LabelSettings::section() { return QStringLiteral("Settings"); }
QString LabelSettings::currentVersion() { return QStringLiteral("Ver 3.02"); }

LabelSettings::LabelSettings(SettingsStore& store) : store_(store) {}

void LabelSettings::CheckSettingsVersion(LabelSheet&, const FirstRunGeometry&) {}
void LabelSettings::CreateSettings(LabelSheet&, const FirstRunGeometry&) {}
void LabelSettings::ReadStartupValues(LabelSheet&) {}
void LabelSettings::LoadDefaultSheet(LabelSheet&) const {}
void LabelSettings::SaveDefaultSheet(const LabelSheet&) {}
void LabelSettings::ReadPosCorrect(LabelSheet&) const {}
void LabelSettings::SaveDefaultCorrection(int, int) {}
void LabelSettings::SaveGrid(const GridSettings& grid) { view_.grid = grid; }
void LabelSettings::SaveExitValues() {}

} // namespace torvan
