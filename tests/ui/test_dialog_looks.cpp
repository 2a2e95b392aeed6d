// Qt's own dialogs as the program shows them, under a desktop whose theme
// puts pictures on dialog buttons (GNOME) and with Qt's Japanese
// translation: message boxes with plain buttons, the file dialog in
// Japanese down to its type column. On the xcb platform of a virtual X
// server, where the desktop's theme applies.
#include "modal_driver.h"
#include "temp_config.h"
#include "ui/main/application.h"
#include "ui/main/qt_file_dialogs.h"
#include "ui/common/qt_prompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

using namespace torvan;
using namespace torvan::test;

namespace {

bool HoldsLatinLetters(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    });
}

} // namespace

class TestDialogLooks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (DISPLAY) for the desktop's theme");
        // The theme alone would put pictures on the buttons.
        QVERIFY(QApplication::style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons));
        QApplication::setStyle(CreateProgramStyle());
        QVERIFY(LoadQtJapaneseTranslations(*qApp));
    }

    void messageBoxButtonsHaveNoPictures_data() {
        QTest::addColumn<int>("buttons");
        QTest::newRow("OK") << int(PromptButtons::Ok);
        QTest::newRow("OK, Cancel") << int(PromptButtons::OkCancel);
        QTest::newRow("Yes, No, Cancel") << int(PromptButtons::YesNoCancel);
    }
    void messageBoxButtonsHaveNoPictures() {
        QFETCH(int, buttons);
        QtPrompt prompt;
        QStringList captions;
        int pictures = -1;
        WhenModal(ModalOfType<QMessageBox>(), [&](QWidget* modal) {
            pictures = 0;
            for (QAbstractButton* button : qobject_cast<QMessageBox*>(modal)->buttons()) {
                captions << button->text();
                pictures += button->icon().isNull() ? 0 : 1;
            }
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        prompt.ask({.text = QStringLiteral("データが変更されています、保存しますか？"),
                    .title = QStringLiteral("Torvane for Win"),
                    .buttons = PromptButtons(buttons),
                    .icon = PromptIcon::Question});
        QVERIFY(!captions.isEmpty());
        QCOMPARE(pictures, 0);
    }

    // The file dialog speaks Japanese: its column headers, a folder's type
    // and its buttons.
    void fileDialogIsJapanese() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("tapes")));
        QtFileDialogs dialogs(nullptr);
        QStringList headers;
        QString folderType;
        int pictures = -1;
        WhenModal(ModalOfType<QFileDialog>(), [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            dialog->setDirectory(dir.path());
            dialog->setViewMode(QFileDialog::Detail);
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            QAbstractItemModel* model = view->model();
            for (int column = 0; column < model->columnCount(); ++column)
                headers << model->headerData(column, Qt::Horizontal).toString();
            QTRY_VERIFY(model->rowCount(view->rootIndex()) > 0);
            folderType = model->index(0, 2, view->rootIndex()).data().toString();
            pictures = 0;
            for (auto* button : dialog->findChildren<QAbstractButton*>()) {
                if (!button->text().isEmpty() && !button->icon().isNull())
                    ++pictures;
            }
            dialog->reject();
        });
        QVERIFY(!dialogs.chooseTextListToRead());
        QCOMPARE(headers.size(), 4);
        for (const QString& header : headers)
            QVERIFY2(!HoldsLatinLetters(header), qPrintable(header));
        QCOMPARE(folderType, QCoreApplication::translate("QFileDialog", "Folder"));
        QVERIFY2(!HoldsLatinLetters(folderType), qPrintable(folderType));
        QCOMPARE(pictures, 0);
    }
};

int main(int argc, char* argv[]) {
    TempConfig config;
    // Without an X server the test is skipped on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDialogLooks test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_dialog_looks.moc"
