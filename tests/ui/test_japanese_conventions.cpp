// Qt's own dialogs format sizes and dates the Japanese way under any locale:
// the program's start-up (UseJapaneseConventions, before the application
// object) under LANG=C.UTF-8 and LC_ALL=C.UTF-8, then Qt's file dialog as
// the file commands show it. The C library keeps the user's character set.

#include "ui/main/application.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>

class JapaneseConventionsTest : public QObject {
    Q_OBJECT
private slots:
    void localesAreJapaneseAndTheCharacterSetStays();
    void fileDialogShowsJapaneseSizesAndDates();
};

void JapaneseConventionsTest::localesAreJapaneseAndTheCharacterSetStays() {
    QCOMPARE(QLocale().language(), QLocale::Japanese);
    QCOMPARE(QLocale().territory(), QLocale::Japan);
    QCOMPARE(QLocale::system().language(), QLocale::Japanese);
    // The user's LC_ALL moved to the categories it stood for.
    QCOMPARE(qgetenv("LC_ALL"), QByteArray());
    QCOMPARE(qgetenv("LC_CTYPE"), QByteArray("C.UTF-8"));
    QCOMPARE(QByteArray(std::setlocale(LC_CTYPE, nullptr)), QByteArray("C.UTF-8"));
}

void JapaneseConventionsTest::fileDialogShowsJapaneseSizesAndDates() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString empty = folder.filePath(QStringLiteral("empty.dat"));
    const QString sheet = folder.filePath(QStringLiteral("sheet.dat"));
    for (const auto& [path, size] : {std::pair{empty, 0}, std::pair{sheet, 9420}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
        file.flush();
        QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 20), QTime(13, 5)),
                                 QFileDevice::FileModificationTime));
    }

    // As the file commands show it: Qt's own dialog, detail view.
    QFileDialog dialog(nullptr, QStringLiteral("レーベルファイルを開く"), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto* model = dialog.findChild<QFileSystemModel*>();
    QVERIFY(model);
    const auto shown = [&](const QString& path, int column) {
        const QModelIndex index = model->index(path);
        return index.sibling(index.row(), column).data().toString();
    };
    QTRY_COMPARE(shown(empty, 1), QStringLiteral("0 バイト"));
    QCOMPARE(shown(sheet, 1), QStringLiteral("9.20 KiB"));
    QCOMPARE(shown(sheet, 3), QStringLiteral("2026/12/20 13:05"));
}

int main(int argc, char* argv[]) {
    // A user whose locale is the plain C one, set both ways.
    qputenv("LANG", "C.UTF-8");
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    torvan::UseJapaneseConventions();
    QApplication app(argc, argv);
    torvan::LoadQtJapaneseTranslations(app);
    JapaneseConventionsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_japanese_conventions.moc"
