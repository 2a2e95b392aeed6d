// Opens one editing dialog over a stand-in main window, as the program does,
// so that it can be looked at under a virtual X server:
//   dialogs_preview text|item|correct|copy-text|copy-setting|font
//                   |about|grid|confirm|help
// The settings go to a temporary folder.
#include "dialog_fixture.h"
#include "ui/common/qt_prompt.h"
#include "ui/dialogs/copy_dialog.h"
#include "ui/dialogs/editing_dialogs.h"
#include "ui/dialogs/grid_dialog.h"
#include "ui/help/help_viewer.h"
#include "ui/main/about_box.h"
#include "ui/main/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

using namespace torvan;

namespace {

// Opens the one dialog that the first argument names, over a fixture host filled with sample label
// data, and ends when it is closed. PreviewHost supplies the data and the prompt, and main() picks
// the dialog. Views one click deeper are reached by a timer set before the dialog opens, which
// fires inside its modal event loop. The about, grid, confirm and help branches return early;
// other names reach the editing dialogs at the end.
class PreviewHost : public test::FakeHost {
public:
    // FakeHost is built first, so mainWindow already exists when qtPrompt is given its address.
    PreviewHost() : FakeHost(StockNames().at(14)), qtPrompt(&mainWindow) {
        sheetData.Texts[0].set(0, QStringLiteral("ビデオ 第１巻"));
        sheetData.Texts[0].set(1, QStringLiteral("2026年 夏"));
        sheetData.Attributes[0].PrintFlag[2] = 0;
        sheetData.Attributes[0].FontSize[1] = 10.5;
        sheetData.Attributes[0].FontStyle[3] = kStyleBoldItalic;
        sheetData.Attributes[0].FontColor[4] = 0x0000FF;
        sheetData.PosCorrectX = 5;
        sheetData.PosCorrectY = -3;
    }
    // FakeHost calls this whenever it builds a context, so the dialogs ask through QtPrompt and
    // not through the scripted prompt.
    UserPrompt& prompt() override { return qtPrompt; }
    QtPrompt qtPrompt;
};

void ClickLater(const char* name, int ms) {
    // The lambda keeps the bare pointer, so name must outlive the delay; the callers pass string
    // literals. Without a modal widget or a matching button at that moment, nothing is clicked.
    QTimer::singleShot(ms, [name] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* button = modal->findChild<QAbstractButton*>(QString::fromLatin1(name)))
                button->click();
        }
    });
}

} // namespace

int main(int argc, char** argv) {
    test::TempConfig config;
    QApplication app(argc, argv);
    PrepareApplication(app);
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("text");
    PreviewHost host;
    // Set before textEdit() and itemSetting() build their contexts, which take the place from this
    // view.
    host.settings().view().textEditPos = {3000, 2000};
    host.settings().view().itemSettingPos = {2500, 1500};
    if (which == QLatin1String("copy-text"))
        ClickLater("cmdCommonItem_1", 300);
    if (which == QLatin1String("copy-setting"))
        ClickLater("cmdCommonItem_1", 300);
    if (which == QLatin1String("font"))
        QTimer::singleShot(300, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (auto* label = modal->findChild<QWidget*>(QStringLiteral("lblFontName_0"))) {
                    QTest::mouseClick(label, Qt::LeftButton);
                }
            }
        });
    if (which == QLatin1String("about")) {
        AboutBox(QStringLiteral("Ver 3.02")).exec();
        return 0;
    }
    if (which == QLatin1String("grid")) {
        GridSettingDialog grid(
            GridSettings{}, host.qtPrompt, [](const GridSettings&) {}, [] {});
        QTimer::singleShot(300, [&grid] {
            grid.findChild<QAbstractButton*>(QStringLiteral("chkShowGridLine"))->click();
        });
        grid.exec();
        return 0;
    }
    if (which == QLatin1String("confirm")) {
        PromptRequest request;
        request.title = AppTitle();
        request.text = CopyDialog::confirmationText(0, 2, QString(), QString());
        request.buttons = PromptButtons::OkCancel;
        request.icon = PromptIcon::Question;
        host.qtPrompt.ask(request);
        return 0;
    }
    if (which == QLatin1String("help")) {
        QString error;
        HelpViewer* viewer = HelpViewer::open(QStringLiteral(TORVAN_HELP_DIR), &error);
        if (!viewer)
            qFatal("%s", qPrintable(error));
        viewer->showTopic(13);
        // No dialog runs a loop of its own here, so the application's loop keeps the viewer going.
        return app.exec();
    }
    // The last branch takes item, copy-setting and font, and also a name that nothing above
    // matches.
    if (which == QLatin1String("text") || which == QLatin1String("copy-text"))
        OpenTextEditDialog(host.textEdit(), host.window());
    else if (which == QLatin1String("correct"))
        OpenPosCorrectDialog(host.posCorrect(), host.window());
    else
        OpenItemSettingDialog(host.itemSetting(), host.window());
    return 0;
}
