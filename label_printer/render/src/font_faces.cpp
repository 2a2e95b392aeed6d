/*
 * Gathers font families under their various spellings and merges them into a list of faces, each
 * with one name to show and the other names it answers to. The families come from fontconfig where
 * it is built in, then from Qt's font database, then from a fixed list of Windows faces. Entries
 * that share a name, ignoring case and a bracketed foundry at the end, fold into one face, and the
 * result is sorted by the shown name. FindFontFace looks a name up by the same rules.
 */
#include "render/font_faces.h"

#include "render/fonts.h"

#include <QFontDatabase>
#include <QRegularExpression>

#ifdef TORVAN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>

namespace torvan {

namespace {

bool IsJapanese(const QString& language) {
    return language == QLatin1String("ja") || language.startsWith(QLatin1String("ja-")) ||
           language.startsWith(QLatin1String("ja_"));
}

// The first Japanese name wins wherever it stands; without one the first name of all is taken. An
// entry without names gives an empty string, which FacesOfFamilyNames skips.
QString NameOf(const FamilyNames& font) {
    for (const auto& [family, language] : font) {
        if (IsJapanese(language))
            return family;
    }
    return font.isEmpty() ? QString() : font.first().first;
}

// The Windows faces in both spellings, the Japanese one shown.
const QList<FamilyNames>& WindowsFaces() {
    static const QList<FamilyNames> faces = [] {
        const std::pair<const char16_t*, const char*> spellings[] = {
            {u"ＭＳ Ｐゴシック", "MS PGothic"},
            {u"ＭＳ ゴシック", "MS Gothic"},
            {u"ＭＳ Ｐ明朝", "MS PMincho"},
            {u"ＭＳ 明朝", "MS Mincho"},
            {u"メイリオ", "Meiryo"},
            {u"游ゴシック", "Yu Gothic"},
            {u"游明朝", "Yu Mincho"}};
        QList<FamilyNames> list;
        for (const auto& [japanese, latin] : spellings)
            list.append({{QString::fromUtf16(japanese), QStringLiteral("ja")},
                         {QString::fromLatin1(latin), QStringLiteral("en")}});
        // The further Japanese spellings, should the list above miss one.
        for (const QString& name : JapaneseWindowsFaceNames())
            list.append({{name, QStringLiteral("ja")}});
        return list;
    }();
    return faces;
}

QList<FamilyNames> FontconfigFamilies() {
    QList<FamilyNames> fonts;
#ifdef TORVAN_HAVE_FONTCONFIG
    // An empty pattern matches every font; the object set limits the answer to family names and
    // their languages.
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!set)
        return fonts;
    for (int i = 0; i < set->nfont; ++i) {
        FamilyNames font;
        FcChar8* family = nullptr;
        // The two properties run in parallel: the n-th language belongs to the n-th family. A name
        // without a language is kept with an empty one, which never counts as Japanese.
        for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch;
             ++n) {
            FcChar8* language = nullptr;
            const bool told =
                FcPatternGetString(set->fonts[i], FC_FAMILYLANG, n, &language) == FcResultMatch;
            font.append(
                {QString::fromUtf8(reinterpret_cast<const char*>(family)),
                 told ? QString::fromUtf8(reinterpret_cast<const char*>(language)) : QString()});
        }
        if (!font.isEmpty())
            fonts.append(font);
    }
    FcFontSetDestroy(set);
#endif
    return fonts;
}

} // namespace

QString WithoutFoundry(const QString& family) {
    // Only a group at the very end goes, with the blanks around it: "Foo [Bar]" becomes "Foo",
    // while "Foo [Bar] Baz" stays as it is.
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]\\s*$"));
    QString name = family;
    name.remove(foundry);
    return name.trimmed();
}

namespace {

qsizetype IndexOfFace(const QList<FontFace>& faces, const QString& name) {
    const QString wanted = WithoutFoundry(name);
    if (wanted.isEmpty())
        return -1;
    for (qsizetype i = 0; i < faces.size(); ++i) {
        if (faces[i].names.contains(wanted, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

} // namespace

// The pointer leads into the caller's list, so it holds only as long as that list lives and is not
// changed.
const FontFace* FindFontFace(const QList<FontFace>& faces, const QString& name) {
    const qsizetype index = IndexOfFace(faces, name);
    return index < 0 ? nullptr : &faces[index];
}

QList<FontFace> FacesOfFamilyNames(const QList<FamilyNames>& fonts) {
    QList<FontFace> faces;
    for (const FamilyNames& font : fonts) {
        const QString name = WithoutFoundry(NameOf(font));
        if (name.isEmpty())
            continue;
        // One shared name of any language is enough to join a face found earlier; the search stops
        // at the first such face.
        qsizetype index = -1;
        for (const auto& family : font) {
            index = IndexOfFace(faces, family.first);
            if (index >= 0)
                break;
        }
        if (index < 0) {
            // The shown name is settled here and later entries only add spellings, so the order of
            // the sources decides it.
            faces.append({name, {name}});
            index = faces.size() - 1;
        }
        // Taken only after the append above, which may move the elements.
        FontFace* face = &faces[index];
        for (const auto& family : font) {
            const QString other = WithoutFoundry(family.first);
            if (!other.isEmpty() && !face->names.contains(other, Qt::CaseInsensitive))
                face->names.append(other);
        }
    }
    std::sort(faces.begin(), faces.end(), [](const FontFace& a, const FontFace& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    return faces;
}

QList<FontFace> InstalledFontFaces() {
    // Fontconfig goes first because its entries can carry languages, which let NameOf pick the
    // Japanese name; Qt's have none. The Windows faces join a face that shares a name, or else are
    // listed even if not installed.
    QList<FamilyNames> fonts = FontconfigFamilies();
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family))
            fonts.append({{WithoutFoundry(family), QString()}});
    }
    fonts.append(WindowsFaces());
    return FacesOfFamilyNames(fonts);
}

} // namespace torvan
