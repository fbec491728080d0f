#pragma once
// The outline fonts installed on this machine, as fontconfig knows them.
#include <QString>
#include <QStringList>

#include <optional>

namespace FontFaces {

// Every family name of every installed outline (TrueType or CFF) font, localised names
// included, sorted without regard to case, each once.
QStringList Families();

struct FaceFile {
    QString path;
    int index = 0;         // face index inside a collection
    bool isBold = false;   // the face itself is bold (no emboldening needed)
    bool isItalic = false; // the face itself is italic or oblique
};

// The installed outline face of a family closest to the style; none when no installed outline
// font carries that family name (a fallback face of another family is not accepted).
std::optional<FaceFile> Match(const QString& family, bool bold, bool italic);

// The families, as Families() lists them, of the installed outline fonts that cover a language
// (a fontconfig language tag such as "zh-cn").
QStringList FamiliesForLanguage(const QString& language);

} // namespace FontFaces
