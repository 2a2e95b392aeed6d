#pragma once
// The installed font faces, each under one name whatever the desktop's
// language: the family name that the face gives for Japanese where it has
// one (the name a Japanese Windows shows), else its first family name. A
// face's names in its other languages ("IPAGothic" for "IPAゴシック") are
// kept beside it, so that a typed or stored name in any of them finds the
// face. Family names carry no foundry ("Z003", not "Z003 [urw]"). The
// Japanese Windows faces that the program stands in for are faces of their
// own, under their Japanese spellings, with their Latin ones beside them.

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace torvan {

struct FontFace {
    QString name;      // the name shown and stored
    QStringList names; // every name of the face, name first
};

// One font file's family names with their languages ("ja", "en", or empty
// where the file tells none), in the file's order.
using FamilyNames = QList<std::pair<QString, QString>>;

// The faces of these fonts' family names: fonts that share a name are one
// face; each face's name as described above. Sorted by name, without regard
// to case.
QList<FontFace> FacesOfFamilyNames(const QList<FamilyNames>& fonts);

// The installed faces: fontconfig's families with their languages where
// the program is built with it, the families Qt lists (without their
// foundries) as further faces of one name, and the Japanese Windows faces.
QList<FontFace> InstalledFontFaces();

// The face that name names in any of its languages, without regard to case
// and to a foundry in brackets; nullptr when none does.
const FontFace* FindFontFace(const QList<FontFace>& faces, const QString& name);

// "Z003 [urw]" → "Z003".
QString WithoutFoundry(const QString& family);

} // namespace torvan
