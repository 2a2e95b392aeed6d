#include "render/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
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

// The Japanese faces of Microsoft Office (the HG faces), which label files
// made on Windows often name, in the spellings that Windows lists: half-width
// katakana in their Japanese names, and their Latin names. A name without P
// or S after HG is fixed-pitch; -PRO, P and S are proportional. Brush,
// textbook and presentation faces come nearest to Mincho; rounded and pop
// faces to Gothic. They are not listed in the font dialog, as the system
// faces are, but a file that names one draws in a Japanese face.
constexpr Substitution kOfficeSubstitutions[] = {
    {u"HG丸ｺﾞｼｯｸM-PRO", &ProportionalGothic},
    {u"HGMaruGothicMPRO", &ProportionalGothic},
    {u"HG正楷書体-PRO", &ProportionalMincho},
    {u"HGSeikaishotaiPRO", &ProportionalMincho},
    {u"HG創英角ｺﾞｼｯｸUB", &FixedGothic},
    {u"HGP創英角ｺﾞｼｯｸUB", &ProportionalGothic},
    {u"HGS創英角ｺﾞｼｯｸUB", &ProportionalGothic},
    {u"HGSoeiKakugothicUB", &FixedGothic},
    {u"HGPSoeiKakugothicUB", &ProportionalGothic},
    {u"HGSSoeiKakugothicUB", &ProportionalGothic},
    {u"HG創英角ﾎﾟｯﾌﾟ体", &FixedGothic},
    {u"HGP創英角ﾎﾟｯﾌﾟ体", &ProportionalGothic},
    {u"HGS創英角ﾎﾟｯﾌﾟ体", &ProportionalGothic},
    {u"HGSoeiKakupoptai", &FixedGothic},
    {u"HGPSoeiKakupoptai", &ProportionalGothic},
    {u"HGSSoeiKakupoptai", &ProportionalGothic},
    {u"HGｺﾞｼｯｸE", &FixedGothic},
    {u"HGPｺﾞｼｯｸE", &ProportionalGothic},
    {u"HGSｺﾞｼｯｸE", &ProportionalGothic},
    {u"HGGothicE", &FixedGothic},
    {u"HGPGothicE", &ProportionalGothic},
    {u"HGSGothicE", &ProportionalGothic},
    {u"HGｺﾞｼｯｸM", &FixedGothic},
    {u"HGPｺﾞｼｯｸM", &ProportionalGothic},
    {u"HGSｺﾞｼｯｸM", &ProportionalGothic},
    {u"HGGothicM", &FixedGothic},
    {u"HGPGothicM", &ProportionalGothic},
    {u"HGSGothicM", &ProportionalGothic},
    {u"HG明朝E", &FixedMincho},
    {u"HGP明朝E", &ProportionalMincho},
    {u"HGS明朝E", &ProportionalMincho},
    {u"HGMinchoE", &FixedMincho},
    {u"HGPMinchoE", &ProportionalMincho},
    {u"HGSMinchoE", &ProportionalMincho},
    {u"HG明朝B", &FixedMincho},
    {u"HGP明朝B", &ProportionalMincho},
    {u"HGS明朝B", &ProportionalMincho},
    {u"HGMinchoB", &FixedMincho},
    {u"HGPMinchoB", &ProportionalMincho},
    {u"HGSMinchoB", &ProportionalMincho},
    {u"HG行書体", &FixedMincho},
    {u"HGP行書体", &ProportionalMincho},
    {u"HGS行書体", &ProportionalMincho},
    {u"HGGyoshotai", &FixedMincho},
    {u"HGPGyoshotai", &ProportionalMincho},
    {u"HGSGyoshotai", &ProportionalMincho},
    {u"HG教科書体", &FixedMincho},
    {u"HGP教科書体", &ProportionalMincho},
    {u"HGS教科書体", &ProportionalMincho},
    {u"HGKyokashotai", &FixedMincho},
    {u"HGPKyokashotai", &ProportionalMincho},
    {u"HGSKyokashotai", &ProportionalMincho},
    {u"HG創英ﾌﾟﾚｾﾞﾝｽEB", &FixedMincho},
    {u"HGP創英ﾌﾟﾚｾﾞﾝｽEB", &ProportionalMincho},
    {u"HGS創英ﾌﾟﾚｾﾞﾝｽEB", &ProportionalMincho},
    {u"HGSoeiPresenceEB", &FixedMincho},
    {u"HGPSoeiPresenceEB", &ProportionalMincho},
    {u"HGSSoeiPresenceEB", &ProportionalMincho},
};

} // namespace

void InstallFontSubstitutions() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (const Substitution& s : kSubstitutions)
        QFont::insertSubstitutions(QString::fromUtf16(s.windowsName), s.faces());
    for (const Substitution& s : kOfficeSubstitutions)
        QFont::insertSubstitutions(QString::fromUtf16(s.windowsName), s.faces());
}

QFont ProportionalInterfaceFont(const QFont& systemFont) {
    // Fixed-pitch faces give every Latin letter one width; fontconfig marks
    // IPAGothic "dual" rather than mono, so Qt does not call it fixed pitch.
    const QFontMetricsF metrics(systemFont);
    if (metrics.horizontalAdvance(QLatin1Char('i')) != metrics.horizontalAdvance(QLatin1Char('M')))
        return systemFont;
    const QStringList installed = QFontDatabase::families();
    for (const QString& face : ProportionalGothic()) {
        if (installed.contains(face)) {
            QFont font = systemFont;
            font.setFamilies({face});
            return font;
        }
    }
    return systemFont;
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
