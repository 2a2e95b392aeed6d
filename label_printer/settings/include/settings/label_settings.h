#pragma once
// The label printer's keys in the per-user settings store: first run,
// upgrade, the window and view values, the grid and the default sheet.

#include "model/grid.h"
#include "model/label_sheet.h"
#include "model/window_state.h"
#include "model/zoom.h"
#include "settings_store/settings_store.h"

#include <QRect>
#include <QSize>
#include <QString>

namespace torvan {

// frmMain's design rectangle (twips): the window's place and size until the
// start-up applies the stored one, the size the first run centres, and
// MainPos where the store holds no number.
inline constexpr QRect kMainDesignRect{2325, 2340, 6795, 5310};

// MainPos, in the order the key holds it: left, top, height, width (twips).
struct WindowRect {
    float left = kMainDesignRect.left();
    float top = kMainDesignRect.top();
    float height = kMainDesignRect.height();
    float width = kMainDesignRect.width();
    bool operator==(const WindowRect&) const = default;
};

struct DialogPos {
    float left = 0;
    float top = 0;
    bool operator==(const DialogPos&) const = default;
};

// What the first run needs to place the windows (all twips): the screen, and
// the design sizes of the main window and the two big dialogs.
struct FirstRunGeometry {
    QSize screen{28800, 16200};
    QSize mainWindow = kMainDesignRect.size();
    QSize textEditDialog{9000, 7000};
    QSize itemSettingDialog{9000, 7000};
};

// The three positions of the first run, computed from the geometry: the main
// window centred by its design size and then given 7000 x 6000 twips, the two
// big dialogs centred on the screen.
struct FirstRunPositions {
    WindowRect mainPos;
    DialogPos textEditPos;
    DialogPos itemSettingPos;
    bool operator==(const FirstRunPositions&) const = default;
};
FirstRunPositions ComputeFirstRunPositions(const FirstRunGeometry& geometry);

// The values of the main window that live in memory between start-up and
// exit.
struct ViewValues {
    WindowRect mainPos;
    DialogPos textEditPos;
    DialogPos itemSettingPos;
    int mainWindowState = kNormalWindowState; // model/window_state.h
    ZoomType mainViewZoomType = kDefaultZoomType;
    int mainIniSetup = -1;
    GridSettings grid;
    QString aboutAppVersion;
    bool operator==(const ViewValues&) const = default;
};

class LabelSettings {
public:
    static QString application();    // "Torvane for Win"
    static QString section();        // "Settings"
    static QString currentVersion(); // "Ver 3.02"

    explicit LabelSettings(SettingsStore& store);

    // Start-up step 2: creates every key on the first run, upgrades a store
    // of an older version. The sheet receives the factory defaults on a first
    // run. The geometry is kept: a window position that later reads as no
    // number falls back to its first-run value computed from it. A store
    // without a version that still holds something (unreadable, no INI file,
    // damaged) gets the first run in memory only, as does a refused one; see
    // keepsStore() and storeRefusal().
    void CheckSettingsVersion(LabelSheet& sheet, const FirstRunGeometry& geometry);
    void CreateSettings(LabelSheet& sheet, const FirstRunGeometry& geometry);

    // Start-up step 3: every value back from the store, in this order:
    // positions, states, the default sheet, PosCorrect, the grid, the version.
    // A value that is no number (or a zoom type or window state out of range)
    // takes its first-run value; an empty position or PosCorrect key leaves
    // the values in memory.
    void ReadStartupValues(LabelSheet& sheet);

    // The stock, the attributes of all 30 labels and the line settings. A
    // field that is missing or no number takes its first-run value.
    void LoadDefaultSheet(LabelSheet& sheet) const;
    void SaveDefaultSheet(const LabelSheet& sheet);

    // PosCorrect into PosCorrectX/Y; an empty key leaves them.
    void ReadPosCorrect(LabelSheet& sheet) const;
    void SaveDefaultCorrection(int x, int y); // "5,-3"

    // The three grid keys, and the in-memory copy.
    void SaveGrid(const GridSettings& grid);

    // The exit path: MainPos, TextEditPos, ItemSettingPos, MainWindowState,
    // MainViewZoomType, MainIniSetup, from view(). False when they did not
    // reach the store: it is kept as it was found, the version went while
    // the program ran, or the write failed.
    [[nodiscard]] bool SaveExitValues();

    ViewValues& view() { return view_; }
    const ViewValues& view() const { return view_; }
    SettingsStore& store() { return store_; }
    // True when the store held something but no version at start-up (it
    // could not be read, or was damaged), when its text holds keys that the
    // INI reader does not give back, or when a write failed (its lock could
    // not be had); the run then writes nothing more to it, so that the
    // user's file stays as it was.
    bool keepsStore() const { return keepStore_; }
    // What CheckSettingsVersion found that keeps the store from being opened
    // or written (see StoreRefusal); the run then writes nothing to it.
    StoreRefusal storeRefusal() const { return refusal_; }

private:
    QString read(const QString& key) const;
    void readPositions();
    void readStates();
    void readGrid();
    static void AppendDefaultSheet(KeyValues& values, const LabelSheet& sheet);
    KeyValues exitValues() const;
    // True when every key of the store is one that the exit writes.
    bool holdsOnlyExitKeys() const;
    // Writes the values, unless the store is kept as it was found. A write
    // that fails keeps the store from then on. True when they were written.
    bool commit(const KeyValues& values);
    // A write after the start-up: nothing when the store has lost the
    // version that the start-up found or wrote.
    bool commitToCurrentStore(const KeyValues& values);

    SettingsStore& store_;
    ViewValues view_;
    FirstRunGeometry geometry_;
    // The store held something but no version: nothing is written to it.
    bool keepStore_ = false;
    StoreRefusal refusal_ = StoreRefusal::None;
    // The start-up checked the version (and wrote it on a first run).
    bool versionChecked_ = false;
};

} // namespace torvan
