#include "render/fonts.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace torvan {

namespace {

// Installed Japanese faces in order of preference; the IPA fonts come with
// the program's packages, the others are used where a system has them.
const QStringList& ProportionalGothic() {
    static const QStringList faces{QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"),
                                   QStringLiteral("VL PGothic"), QStringLiteral("Noto Sans CJK JP"),
                                   QStringLiteral("Noto Sans JP")};
    return faces;
}

const QStringList& FixedGothic() {
    static const QStringList faces{QStringLiteral("IPAGothic"), QStringLiteral("VL Gothic"),
                                   QStringLiteral("Noto Sans Mono CJK JP")};
    return faces;
}

const QStringList& ProportionalMincho() {
    static const QStringList faces{QStringLiteral("IPAPMincho"), QStringLiteral("IPAexMincho"),
                                   QStringLiteral("Noto Serif CJK JP"),
                                   QStringLiteral("Noto Serif JP")};
    return faces;
}

const QStringList& FixedMincho() {
    static const QStringList faces{QStringLiteral("IPAMincho"),
                                   QStringLiteral("Noto Serif CJK JP")};
    return faces;
}

struct Substitution {
    const char16_t* windowsName;
    const QStringList& (*faces)();
};

// The Japanese faces of Windows as label files name them, in their Japanese
// (full-width) and their Latin spellings.
constexpr Substitution kSubstitutions[] = {
    {u"ＭＳ Ｐゴシック", &ProportionalGothic},
    {u"MS PGothic", &ProportionalGothic},
    {u"ＭＳ ゴシック", &FixedGothic},
    {u"MS Gothic", &FixedGothic},
    {u"ＭＳ Ｐ明朝", &ProportionalMincho},
    {u"MS PMincho", &ProportionalMincho},
    {u"ＭＳ 明朝", &FixedMincho},
    {u"MS Mincho", &FixedMincho},
    {u"MS UI Gothic", &ProportionalGothic},
    {u"メイリオ", &ProportionalGothic},
    {u"Meiryo", &ProportionalGothic},
    {u"Meiryo UI", &ProportionalGothic},
    {u"游ゴシック", &ProportionalGothic},
    {u"Yu Gothic", &ProportionalGothic},
    {u"Yu Gothic UI", &ProportionalGothic},
    {u"游明朝", &ProportionalMincho},
    {u"Yu Mincho", &ProportionalMincho},
};

} // namespace

void InstallFontSubstitutions() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (const Substitution& s : kSubstitutions)
        QFont::insertSubstitutions(QString::fromUtf16(s.windowsName), s.faces());
}

QStringList JapaneseWindowsFaceNames() {
    QStringList names;
    for (const Substitution& s : kSubstitutions) {
        const QString name = QString::fromUtf16(s.windowsName);
        if (std::any_of(name.begin(), name.end(), [](QChar ch) { return ch.unicode() > 0x7F; }))
            names.append(name);
    }
    return names;
}

} // namespace torvan
