#include "settings/label_settings.h"

#include "model/prompt.h"
#include "model/window_state.h"
#include "product/version.h"
#include "settings/settings_values.h"

#include <QLatin1String>

#include <array>
#include <optional>

namespace torvan {

namespace {

const QLatin1String kAboutAppVersion("AboutAppVersion");
const QLatin1String kMainPos("MainPos");
const QLatin1String kTextEditPos("TextEditPos");
const QLatin1String kItemSettingPos("ItemSettingPos");
const QLatin1String kMainWindowState("MainWindowState");
const QLatin1String kMainViewZoomType("MainViewZoomType");
const QLatin1String kMainIniSetup("MainIniSetup");
const QLatin1String kMainGridLine("MainGridLine");
const QLatin1String kMainGridLineSpase("MainGridLineSpase");
const QLatin1String kMainGridLineColor("MainGridLineColor");
const QLatin1String kPosCorrect("PosCorrect");
const QLatin1String kSetLabelStyle("SetLabelStyle");
const QLatin1String kSetCuttingLine("SetCuttingLine");
const QLatin1String kSetCuttingLineType("SetCuttingLineType");
const QLatin1String kSetRuledLine("SetRuledLine");
const QLatin1String kSetRuledLineLen("SetRuledLineLen");

// The seven keys of one label of the default sheet, in their order of writing.
enum class LabelKey { Item, FontName, FontSize, FontStyle, FontColor, UpperStart, LeftStart };
constexpr std::array kLabelKeys{LabelKey::Item,      LabelKey::FontName,  LabelKey::FontSize,
                                LabelKey::FontStyle, LabelKey::FontColor, LabelKey::UpperStart,
                                LabelKey::LeftStart};

QString LabelKeyName(LabelKey key, int label) {
    static const std::array<QLatin1String, 7> stems{QLatin1String("SetItem("),
                                                    QLatin1String("SetFontName("),
                                                    QLatin1String("SetFontSize("),
                                                    QLatin1String("SetFontStyle("),
                                                    QLatin1String("SetFontColor("),
                                                    QLatin1String("SetUpperLineStartPoi("),
                                                    QLatin1String("SetLeftLineStartPoi(")};
    return stems[static_cast<size_t>(key)] + QString::number(label) + QLatin1Char(')');
}

constexpr int kFirstRunIniSetup = -1;

// The first-run sheet: the source of the first-run value of every field of
// the default sheet.
const LabelSheet& FactorySheet() {
    static const LabelSheet sheet = [] {
        LabelSheet s;
        FactoryDefaults(s);
        return s;
    }();
    return sheet;
}

template <typename T> QStringList FieldTexts(const std::array<T, kItemCount>& values) {
    QStringList fields;
    for (const T& value : values) {
        if constexpr (std::is_same_v<T, float>)
            fields << FloatText(value);
        else
            fields << IntegerText(value);
    }
    return fields;
}

QString FontNames(const std::array<QString, kItemCount>& names) {
    QStringList fields;
    for (const QString& name : names)
        fields << TrimBlanks(name);
    return JoinList(fields);
}

QString LabelKeyValue(LabelKey key, const LabelAttributes& a) {
    switch (key) {
    case LabelKey::Item:
        return JoinList(FieldTexts(a.PrintFlag));
    case LabelKey::FontName:
        return FontNames(a.FontName);
    case LabelKey::FontSize:
        return JoinList(FieldTexts(a.FontSize));
    case LabelKey::FontStyle:
        return JoinList(FieldTexts(a.FontStyle));
    case LabelKey::FontColor:
        return JoinList(FieldTexts(a.FontColor));
    case LabelKey::UpperStart:
        return JoinList(FieldTexts(a.UpperLineStartPoi));
    case LabelKey::LeftStart:
        return JoinList(FieldTexts(a.LeftLineStartPoi));
    }
    return {};
}

// Field i of a list, converted; a field that is missing or does not convert
// gives the fallback.
template <typename T, typename Convert>
T FieldOr(const QStringList& fields, qsizetype i, T fallback, Convert convert) {
    if (i >= fields.size())
        return fallback;
    return convert(fields[i]).value_or(fallback);
}

template <typename T, typename Convert>
void TakeList(const QStringList& fields, std::array<T, kItemCount>& out,
              const std::array<T, kItemCount>& fallback, Convert convert) {
    for (int i = 0; i < kItemCount; ++i)
        out[i] = FieldOr(fields, i, fallback[i], convert);
}

void TakeLabelKey(LabelKey key, const QString& text, LabelAttributes& a,
                  const LabelAttributes& first) {
    // A key that was never written has no fields, not one empty font name.
    const QStringList fields = text.isEmpty() ? QStringList() : SplitList(text);
    switch (key) {
    case LabelKey::Item:
        return TakeList(fields, a.PrintFlag, first.PrintFlag, ToInt16);
    case LabelKey::FontName:
        // A name is a text: any field that is there is taken as it is.
        for (int i = 0; i < kItemCount; ++i)
            a.FontName[i] = i < fields.size() ? fields[i] : first.FontName[i];
        return;
    case LabelKey::FontSize:
        return TakeList(fields, a.FontSize, first.FontSize, ToFloat);
    case LabelKey::FontStyle:
        return TakeList(fields, a.FontStyle, first.FontStyle, ToInt16);
    case LabelKey::FontColor:
        return TakeList(fields, a.FontColor, first.FontColor, ToInt32);
    case LabelKey::UpperStart:
        return TakeList(fields, a.UpperLineStartPoi, first.UpperLineStartPoi, ToFloat);
    case LabelKey::LeftStart:
        return TakeList(fields, a.LeftLineStartPoi, first.LeftLineStartPoi, ToFloat);
    }
}

// A pair or quadruple of floats; an empty key leaves the values as they are.
template <size_t N>
void TakeFloats(const QString& text, const std::array<float*, N>& out,
                const std::array<float, N>& fallback) {
    if (text.isEmpty())
        return;
    const QStringList fields = SplitList(text);
    for (size_t i = 0; i < N; ++i)
        *out[i] = FieldOr(fields, static_cast<qsizetype>(i), fallback[i], ToFloat);
}

QString PositionText(const DialogPos& p) {
    return JoinList({FloatText(p.left), FloatText(p.top)});
}

QString PositionText(const WindowRect& r) {
    return JoinList({FloatText(r.left), FloatText(r.top), FloatText(r.height), FloatText(r.width)});
}

int InRangeOr(std::optional<int16_t> value, int last, int fallback) {
    if (!value || *value < 0 || *value > last)
        return fallback;
    return *value;
}

GridSettings FirstRunGrid() {
    return GridSettings{};
}

} // namespace

FirstRunPositions ComputeFirstRunPositions(const FirstRunGeometry& geometry) {
    // The design sizes of the moment, before any stored rectangle applies.
    const double screenWidth = geometry.screen.width();
    const double screenHeight = geometry.screen.height();
    const double mainWidth = geometry.mainWindow.width();
    const double mainHeight = geometry.mainWindow.height();

    const auto centred = [&](const QSize& dialog) {
        const double left =
            screenWidth / 2 - mainWidth / 2 + (mainWidth / 2 - dialog.width() / 2.0);
        const double top =
            screenHeight / 2 - mainHeight / 2 + (mainHeight / 2 - dialog.height() / 2.0);
        return DialogPos{static_cast<float>(left), static_cast<float>(top)};
    };

    FirstRunPositions p;
    p.mainPos.left = static_cast<float>(screenWidth / 2 - mainWidth / 2);
    p.mainPos.top = static_cast<float>(screenHeight / 2 - mainHeight / 2);
    // The first window is bigger than its design size, so it is not quite
    // centred.
    p.mainPos.height = 6000;
    p.mainPos.width = 7000;
    p.textEditPos = centred(geometry.textEditDialog);
    p.itemSettingPos = centred(geometry.itemSettingDialog);
    return p;
}

QString LabelSettings::application() {
    return ProductTitle();
}
QString LabelSettings::section() {
    return QStringLiteral("Settings");
}
QString LabelSettings::currentVersion() {
    return QStringLiteral("Ver ") + ProductVersion();
}

LabelSettings::LabelSettings(SettingsStore& store) : store_(store) {}

QString LabelSettings::read(const QString& key) const {
    return store_.read(application(), section(), key);
}

void LabelSettings::CheckSettingsVersion(LabelSheet& sheet, const FirstRunGeometry& geometry) {
    BusyPointer busy;
    geometry_ = geometry;
    versionChecked_ = true;
    // A store that is no regular file or that is far too large is not even
    // opened: the run takes the first-run values and leaves it as it is. A
    // lock that is no regular file leaves the store to be read, never
    // written.
    refusal_ = store_.refusal(application());
    if (refusal_ != StoreRefusal::None)
        keepStore_ = true;
    if (refusal_ == StoreRefusal::StoreNotARegularFile || refusal_ == StoreRefusal::StoreTooLarge) {
        CreateSettings(sheet, geometry);
        return;
    }
    const QString version = read(kAboutAppVersion);
    if (version.isEmpty()) {
        // No version, yet the store holds something: it cannot be read (no
        // permission, no INI file) or it was damaged. It is the user's, so
        // this run takes the first-run values into memory and writes nothing
        // over it. A store that holds only what an exit writes is no damage:
        // an older exit wrote it after the settings remover had emptied the
        // store of the running program.
        keepStore_ = keepStore_ || (store_.holdsContent(application()) && !holdsOnlyExitKeys());
        CreateSettings(sheet, geometry);
        return;
    }
    // Damaged by hand (a quote left open swallows the keys after it): the
    // run takes what can be read and writes nothing over the user's file.
    if (!store_.readsWhole(application())) {
        keepStore_ = true;
        return;
    }
    if (version == currentVersion())
        return;

    // A store of an older version lacks only the grid keys; the keys it has
    // keep their values.
    const GridSettings first = FirstRunGrid();
    KeyValues added;
    if (read(kMainGridLine).isEmpty()) {
        view_.grid.shown = first.shown;
        added.append({kMainGridLine, IntegerText(first.shown)});
    }
    if (read(kMainGridLineSpase).isEmpty()) {
        view_.grid.spacingMm = first.spacingMm;
        added.append({kMainGridLineSpase, IntegerText(first.spacingMm)});
    }
    if (read(kMainGridLineColor).isEmpty()) {
        view_.grid.colour = first.colour;
        added.append({kMainGridLineColor, IntegerText(first.colour)});
    }
    view_.aboutAppVersion = currentVersion();
    added.append({kAboutAppVersion, currentVersion()});
    commit(added);
}

void LabelSettings::CreateSettings(LabelSheet& sheet, const FirstRunGeometry& geometry) {
    BusyPointer busy;
    geometry_ = geometry;
    const FirstRunPositions positions = ComputeFirstRunPositions(geometry);
    view_.mainPos = positions.mainPos;
    view_.textEditPos = positions.textEditPos;
    view_.itemSettingPos = positions.itemSettingPos;
    view_.mainWindowState = kNormalWindowState;
    view_.mainViewZoomType = kDefaultZoomType;
    view_.mainIniSetup = kFirstRunIniSetup;
    FactoryDefaults(sheet);
    sheet.PosCorrectX = 0;
    sheet.PosCorrectY = 0;
    view_.grid = FirstRunGrid();
    view_.aboutAppVersion = currentVersion();

    // Every key in one commit: writing them one by one rewrites the store's
    // file 226 times.
    KeyValues values = exitValues();
    AppendDefaultSheet(values, sheet);
    values.append(
        {kPosCorrect, JoinList({IntegerText(sheet.PosCorrectX), IntegerText(sheet.PosCorrectY)})});
    values.append({kMainGridLine, IntegerText(view_.grid.shown)});
    values.append({kMainGridLineSpase, IntegerText(view_.grid.spacingMm)});
    values.append({kMainGridLineColor, IntegerText(view_.grid.colour)});
    values.append({kAboutAppVersion, view_.aboutAppVersion});
    commit(values);
}

void LabelSettings::ReadStartupValues(LabelSheet& sheet) {
    // Some 226 keys: read from one open store, not one opening per key.
    const SettingsStore::ReadBatch batch(store_, application());
    readPositions();
    readStates();
    LoadDefaultSheet(sheet);
    ReadPosCorrect(sheet);
    readGrid();
    const QString version = read(kAboutAppVersion);
    view_.aboutAppVersion = version.isEmpty() ? currentVersion() : version;
}

void LabelSettings::readPositions() {
    const FirstRunPositions first = ComputeFirstRunPositions(geometry_);
    WindowRect& m = view_.mainPos;
    TakeFloats<4>(
        read(kMainPos), {&m.left, &m.top, &m.height, &m.width},
        {first.mainPos.left, first.mainPos.top, first.mainPos.height, first.mainPos.width});
    DialogPos& t = view_.textEditPos;
    TakeFloats<2>(read(kTextEditPos), {&t.left, &t.top},
                  {first.textEditPos.left, first.textEditPos.top});
    DialogPos& i = view_.itemSettingPos;
    TakeFloats<2>(read(kItemSettingPos), {&i.left, &i.top},
                  {first.itemSettingPos.left, first.itemSettingPos.top});
}

void LabelSettings::readStates() {
    view_.mainWindowState =
        InRangeOr(ToInt16(read(kMainWindowState)), kLastWindowState, kNormalWindowState);
    view_.mainViewZoomType =
        ZoomTypeOf(ToInt16(read(kMainViewZoomType)).value_or(-1)).value_or(kDefaultZoomType);
    view_.mainIniSetup = ToInt16(read(kMainIniSetup)).value_or(kFirstRunIniSetup);
}

void LabelSettings::readGrid() {
    const GridSettings first = FirstRunGrid();
    view_.grid.shown = ToInt16(read(kMainGridLine)).value_or(first.shown);
    view_.grid.spacingMm = ToInt16(read(kMainGridLineSpase)).value_or(first.spacingMm);
    view_.grid.colour = ToInt32(read(kMainGridLineColor)).value_or(first.colour);
}

void LabelSettings::LoadDefaultSheet(LabelSheet& sheet) const {
    const LabelSheet& first = FactorySheet();
    const QString style = read(kSetLabelStyle);
    sheet.LabelStyle = style.isEmpty() ? first.LabelStyle : style;
    for (int n = 0; n < kLabelCapacity; ++n) {
        for (LabelKey key : kLabelKeys)
            TakeLabelKey(key, read(LabelKeyName(key, n)), sheet.Attributes[n], first.Attributes[n]);
    }
    sheet.CuttingLine = ToInt16(read(kSetCuttingLine)).value_or(first.CuttingLine);
    sheet.CuttingLineType = ToInt16(read(kSetCuttingLineType)).value_or(first.CuttingLineType);
    sheet.RuledLine = ToInt16(read(kSetRuledLine)).value_or(first.RuledLine);
    sheet.RuledLineLen = ToInt16(read(kSetRuledLineLen)).value_or(first.RuledLineLen);
}

void LabelSettings::AppendDefaultSheet(KeyValues& values, const LabelSheet& sheet) {
    values.append({kSetLabelStyle, TrimBlanks(sheet.LabelStyle)});
    for (int n = 0; n < kLabelCapacity; ++n) {
        for (LabelKey key : kLabelKeys)
            values.append({LabelKeyName(key, n), LabelKeyValue(key, sheet.Attributes[n])});
    }
    values.append({kSetCuttingLine, IntegerText(sheet.CuttingLine)});
    values.append({kSetCuttingLineType, IntegerText(sheet.CuttingLineType)});
    values.append({kSetRuledLine, IntegerText(sheet.RuledLine)});
    values.append({kSetRuledLineLen, IntegerText(sheet.RuledLineLen)});
}

void LabelSettings::SaveDefaultSheet(const LabelSheet& sheet) {
    KeyValues values;
    AppendDefaultSheet(values, sheet);
    commitToCurrentStore(values);
}

void LabelSettings::ReadPosCorrect(LabelSheet& sheet) const {
    const QString text = read(kPosCorrect);
    if (text.isEmpty())
        return;
    const QStringList fields = SplitList(text);
    sheet.PosCorrectX = FieldOr<int16_t>(fields, 0, 0, ToInt16);
    sheet.PosCorrectY = FieldOr<int16_t>(fields, 1, 0, ToInt16);
}

void LabelSettings::SaveDefaultCorrection(int x, int y) {
    commitToCurrentStore({{kPosCorrect, JoinList({IntegerText(x), IntegerText(y)})}});
}

void LabelSettings::SaveGrid(const GridSettings& grid) {
    view_.grid = grid;
    commitToCurrentStore({{kMainGridLine, IntegerText(grid.shown)},
                          {kMainGridLineSpase, IntegerText(grid.spacingMm)},
                          {kMainGridLineColor, IntegerText(grid.colour)}});
}

KeyValues LabelSettings::exitValues() const {
    return {{kMainPos, PositionText(view_.mainPos)},
            {kTextEditPos, PositionText(view_.textEditPos)},
            {kItemSettingPos, PositionText(view_.itemSettingPos)},
            {kMainWindowState, IntegerText(view_.mainWindowState)},
            {kMainViewZoomType, IntegerText(ZoomNumber(view_.mainViewZoomType))},
            {kMainIniSetup, IntegerText(view_.mainIniSetup)}};
}

bool LabelSettings::SaveExitValues() {
    return commitToCurrentStore(exitValues());
}

bool LabelSettings::holdsOnlyExitKeys() const {
    if (!store_.readsWhole(application()))
        return false;
    const QStringList keys = store_.keys(application());
    if (keys.isEmpty())
        return false;
    QStringList exitKeys;
    for (const auto& [key, value] : exitValues())
        exitKeys << section() + QLatin1Char('/') + key;
    for (const QString& key : keys) {
        if (!exitKeys.contains(key))
            return false;
    }
    return true;
}

bool LabelSettings::commit(const KeyValues& values) {
    if (keepStore_)
        return false;
    // A store that cannot be written now (its lock cannot be had, no
    // permission, no room) is not written later in the run either, the exit
    // included.
    if (!store_.writeAll(application(), section(), values))
        keepStore_ = true;
    return !keepStore_;
}

bool LabelSettings::commitToCurrentStore(const KeyValues& values) {
    // The version went while the program ran: the settings remover emptied
    // the store. Writing a few keys would leave a store without its version,
    // which every later start keeps as damaged. Writing nothing makes the
    // next start a first run, as the user asked for.
    if (!keepStore_ && versionChecked_ && read(kAboutAppVersion).isEmpty())
        return false;
    return commit(values);
}

} // namespace torvan
