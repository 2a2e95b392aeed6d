// The store on Windows is the registry, where other programs read and write
// the same keys: the values' place and kind, texts that start with "@", and
// values that are no text.
#include "settings_store/registry_root.h"
#include "settings_store/settings_store.h"

#include "registry_test_root.h"

#include <QTest>

#include <windows.h>

#include <vector>

using namespace torvan;

namespace {

// The value as another program sees it: its type and its text.
struct RawValue {
    DWORD type = REG_NONE;
    QString text;
    bool exists = false;
};

RawValue ReadRaw(const QString& key, const QString& name) {
    RawValue raw;
    DWORD size = 0;
    const std::wstring wideKey = key.toStdWString();
    const std::wstring wideName = name.toStdWString();
    if (RegGetValueW(HKEY_CURRENT_USER, wideKey.c_str(), wideName.c_str(),
                     RRF_RT_ANY | RRF_NOEXPAND, &raw.type, nullptr, &size) != ERROR_SUCCESS)
        return raw;
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    size = DWORD(buffer.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, wideKey.c_str(), wideName.c_str(),
                     RRF_RT_ANY | RRF_NOEXPAND, &raw.type, buffer.data(), &size) != ERROR_SUCCESS)
        return raw;
    raw.exists = true;
    if (raw.type == REG_SZ)
        raw.text = QString::fromWCharArray(buffer.data());
    return raw;
}

void WriteRaw(const QString& key, const QString& name, DWORD type, const void* data, DWORD size) {
    QCOMPARE(RegSetKeyValueW(HKEY_CURRENT_USER, key.toStdWString().c_str(),
                             name.toStdWString().c_str(), type, data, size),
             LONG(ERROR_SUCCESS));
}

bool KeyExists(const QString& key) {
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.toStdWString().c_str(), 0, KEY_READ, &handle) !=
        ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

} // namespace

class TestRegistryStore : public QObject {
    Q_OBJECT
    test::RegistryTestRoot root_;
    SettingsStore store_;
    const QString app_ = QStringLiteral("Torvane for Win");
    const QString section_ = QStringLiteral("Settings");

    QString sectionKey() const {
        return root_.key() + QStringLiteral("\\") + app_ + "\\" + section_;
    }

private Q_SLOTS:
    void init() { root_.renew(); }

    // Where the programs have always kept them, every value a REG_SZ of
    // exactly the text, Japanese included.
    void valuesAreTextsUnderTheProductAndSection() {
        QCOMPARE(SettingsStore::location(app_), QStringLiteral("HKEY_CURRENT_USER\\") +
                                                    root_.key() +
                                                    QStringLiteral("\\Torvane for Win"));
        QVERIFY(store_.writeAll(
            app_, section_,
            {{QStringLiteral("AboutAppVersion"), QStringLiteral("Ver 3.02")},
             {QStringLiteral("SetFontName(0)"), QStringLiteral("ＭＳ 明朝,ＭＳ ゴシック")},
             {QStringLiteral("Empty"), QString()}}));
        const RawValue version = ReadRaw(sectionKey(), QStringLiteral("AboutAppVersion"));
        QCOMPARE(version.type, DWORD(REG_SZ));
        QCOMPARE(version.text, QStringLiteral("Ver 3.02"));
        QCOMPARE(ReadRaw(sectionKey(), QStringLiteral("SetFontName(0)")).text,
                 QStringLiteral("ＭＳ 明朝,ＭＳ ゴシック"));
        const RawValue empty = ReadRaw(sectionKey(), QStringLiteral("Empty"));
        QVERIFY(empty.exists);
        QCOMPARE(empty.type, DWORD(REG_SZ));
        QStringList keys = store_.keys(app_);
        keys.sort();
        QCOMPARE(keys, QStringList({QStringLiteral("Settings/AboutAppVersion"),
                                    QStringLiteral("Settings/Empty"),
                                    QStringLiteral("Settings/SetFontName(0)")}));
    }

    // Texts that start with "@" are stored as they are, and another
    // program's are read as they are.
    void textsWithAnAtSignAreThemselves_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("@ and a word") << QStringLiteral("@home");
        QTest::newRow("two @") << QStringLiteral("@@x");
        QTest::newRow("Qt's own marks") << QStringLiteral("@Invalid()");
        QTest::newRow("a variant") << QStringLiteral("@Variant(\\0\\0\\0\\x7f)");
    }
    void textsWithAnAtSignAreThemselves() {
        QFETCH(QString, text);
        QVERIFY(store_.write(app_, section_, QStringLiteral("Mine"), text));
        QCOMPARE(ReadRaw(sectionKey(), QStringLiteral("Mine")).text, text);
        QCOMPARE(store_.read(app_, section_, QStringLiteral("Mine")), text);

        const std::wstring wide = text.toStdWString();
        WriteRaw(sectionKey(), QStringLiteral("Theirs"), REG_SZ, wide.c_str(),
                 DWORD((wide.size() + 1) * sizeof(wchar_t)));
        QCOMPARE(store_.read(app_, section_, QStringLiteral("Theirs")), text);
    }

    // A value that another program wrote as no text cannot be read: it
    // reads as empty, and it stays as it is; a write that would replace it
    // writes none of its keys.
    void aValueThatIsNoTextStaysAsItIs() {
        QVERIFY(store_.write(app_, section_, QStringLiteral("MainGridLine"), QStringLiteral("1")));
        const DWORD number = 7;
        WriteRaw(sectionKey(), QStringLiteral("MainPos"), REG_DWORD, &number, sizeof number);
        QCOMPARE(store_.read(app_, section_, QStringLiteral("MainPos")), QString());
        QVERIFY(!store_.writeAll(app_, section_,
                                 {{QStringLiteral("MainGridLine"), QStringLiteral("0")},
                                  {QStringLiteral("MainPos"), QStringLiteral("1,2,3,4")}}));
        QVERIFY(!store_.write(app_, section_, QStringLiteral("MainPos"), QStringLiteral("1")));
        const RawValue kept = ReadRaw(sectionKey(), QStringLiteral("MainPos"));
        QCOMPARE(kept.type, DWORD(REG_DWORD));
        QCOMPARE(store_.read(app_, section_, QStringLiteral("MainGridLine")), QStringLiteral("1"));
        // The other keys are written as before.
        QVERIFY(store_.write(app_, section_, QStringLiteral("MainGridLine"), QStringLiteral("0")));
        QCOMPARE(store_.read(app_, section_, QStringLiteral("MainGridLine")), QStringLiteral("0"));
    }

    // Deleting a section removes its key and keeps the product's other
    // sections and the other products.
    void deleteSectionRemovesTheKey() {
        const QString other = QStringLiteral("Quillfen for Win");
        QVERIFY(store_.write(app_, section_, QStringLiteral("A"), QStringLiteral("1")));
        QVERIFY(
            store_.write(app_, QStringLiteral("Other"), QStringLiteral("B"), QStringLiteral("2")));
        QVERIFY(store_.write(other, section_, QStringLiteral("C"), QStringLiteral("3")));
        QVERIFY(store_.deleteSection(app_, section_));
        QVERIFY(!KeyExists(sectionKey()));
        QVERIFY(KeyExists(root_.key() + QStringLiteral("\\") + app_));
        QCOMPARE(store_.read(app_, QStringLiteral("Other"), QStringLiteral("B")),
                 QStringLiteral("2"));
        QCOMPARE(store_.read(other, section_, QStringLiteral("C")), QStringLiteral("3"));
        QVERIFY(store_.deleteSection(app_, section_)); // gone already
        QVERIFY(store_.deleteSection(QStringLiteral("Never Written"), section_));
    }
};

QTEST_GUILESS_MAIN(TestRegistryStore)
#include "test_registry_store.moc"
