/*
 * Wraps fontconfig to list outline font families and to resolve a family and style to a face file.
 * Each public call first makes sure fontconfig is initialised, then builds a pattern that requires
 * outline fonts. Patterns, object sets and font sets are freed through the unique_ptr deleters.
 * Listing goes through ListFamilies. Match runs fontconfig's substitutions and keeps the best
 * match only if it really carries the asked-for family. It then reports bold and italic from the
 * face's own weight and slant.
 */
#include "fonts/FontFaces.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace FontFaces {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

bool InitFontconfig()
{
    // FcInit runs once and its result is kept, failure included, so a failed start is never
    // retried.
    static const bool ok = FcInit() == FcTrue;
    return ok;
}

QStringList FamiliesOf(FcPattern* font)
{
    QStringList names;
    FcChar8* value = nullptr;
    // A pattern can carry several family names, localised ones among them. They are read by index
    // until the index runs past the last one.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        names << QString::fromUtf8(reinterpret_cast<const char*>(value));
    return names;
}

bool IsOutline(FcPattern* font)
{
    FcBool outline = FcFalse;
    // A font whose pattern lacks the outline property counts as not outline.
    return FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && outline;
}

} // namespace

namespace {

QStringList ListFamilies(FcPattern* pattern)
{
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_OUTLINE, nullptr));
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, pattern, objects.get()));
    QStringList families;
    // A null font set from FcFontList gives an empty list.
    for (int i = 0; fonts && i < fonts->nfont; ++i)
        families << FamiliesOf(fonts->fonts[i]);
    // Many faces share a family, so repeats are removed before the case-insensitive sort.
    families.removeDuplicates();
    std::sort(families.begin(), families.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return families;
}

} // namespace

QStringList Families()
{
    if (!InitFontconfig())
        return {};
    PatternPtr pattern(FcPatternCreate());
    // Requiring FC_OUTLINE to be true leaves bitmap-only fonts out.
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    return ListFamilies(pattern.get());
}

QStringList FamiliesForLanguage(const QString& language)
{
    if (!InitFontconfig())
        return {};
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language.toUtf8().constData()));
    FcPatternAddLangSet(pattern.get(), FC_LANG, languages);
    FcLangSetDestroy(languages);
    return ListFamilies(pattern.get());
}

std::optional<FaceFile> Match(const QString& family, bool bold, bool italic)
{
    if (family.isEmpty() || !InitFontconfig())
        return std::nullopt;
    PatternPtr pattern(FcPatternCreate());
    QByteArray name = family.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    // These substitutions apply the configuration's rules and fill in defaults on the pattern
    // before FcFontMatch scores fonts against it.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr font(FcFontMatch(nullptr, pattern.get(), &result));
    if (!font || result != FcResultMatch || !IsOutline(font.get()))
        return std::nullopt;
    // FcFontMatch returns the closest font even from another family. The match is kept only when
    // one of its family names equals the asked-for one, ignoring case.
    if (!FamiliesOf(font.get()).contains(family, Qt::CaseInsensitive))
        return std::nullopt;

    FcChar8* file = nullptr;
    if (FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    FaceFile face;
    face.path = QString::fromUtf8(reinterpret_cast<const char*>(file));
    // A face with no index entry keeps 0.
    FcPatternGetInteger(font.get(), FC_INDEX, 0, &face.index);
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font.get(), FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font.get(), FC_SLANT, 0, &slant);
    // fontconfig's synthetic-style rules mark a face they would embolden or slant with the
    // asked-for style; such a face is not bold or italic itself.
    FcBool embolden = FcFalse;
    FcMatrix* matrix = nullptr;
    const bool synthBold = FcPatternGetBool(font.get(), FC_EMBOLDEN, 0, &embolden) == FcResultMatch && embolden;
    const bool synthSlant = FcPatternGetMatrix(font.get(), FC_MATRIX, 0, &matrix) == FcResultMatch && matrix->xy != 0;
    // A face counts as bold at demibold or heavier. A face at FC_WEIGHT_BOLD is bold unless it is
    // marked for emboldening, and one at FC_WEIGHT_MEDIUM is not.
    face.isBold = weight >= FC_WEIGHT_DEMIBOLD && !synthBold;
    // Italic and oblique both count, unless a shear in the font matrix marks the slant as
    // synthetic.
    face.isItalic = slant != FC_SLANT_ROMAN && !synthSlant;
    return face;
}

} // namespace FontFaces
