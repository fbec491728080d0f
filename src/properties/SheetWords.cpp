/*
 * Translates between stored and shown option words and builds the fixed option lists of the grids.
 * Each word pairs its stored text with an optional pointer to a UiTexts member. The lookups read
 * ui(), the current language's table, so a row's text is compared with the words as they show
 * right now. Each named list is a function-local static, built on its first call and returned by
 * reference. Longer lists copy a shorter one and append to it, so the shorter list's words keep
 * their positions.
 */
#include "properties/SheetWords.h"

#include <QStringList>

#include "project/NoReference.h"

std::optional<QString> ShownWord(const SheetWordList& list, const QString& stored)
{
    // The first word stored so wins; the comparison is exact, case included.
    for (const SheetWord& word : list)
        if (word.stored == stored)
            return word.In(ui());
    return std::nullopt;
}

int ShownWordIndex(const SheetWordList& list, const QString& shown)
{
    // Linear search in list order; if two words show the same text, the first one's index is
    // returned.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].In(ui()) == shown)
            return int(i);
    return -1;
}

std::optional<QString> StoredWord(const SheetWordList& list, const QString& shown)
{
    // Goes through the shown position, so a text is accepted only as the current language shows
    // it.
    const int index = ShownWordIndex(list, shown);
    if (index < 0)
        return std::nullopt;
    return list[size_t(index)].stored;
}

QStringList ShownWords(const SheetWordList& list)
{
    QStringList words;
    for (const SheetWord& word : list)
        words << word.In(ui());
    return words;
}

QString ShownNone(const QString& stored)
{
    // Only the exact stored reference is translated; any other value passes through unchanged.
    return stored == kNoReference ? ui().strPropNone : stored;
}

QString StoredNone(const QString& shown)
{
    // The reverse of ShownNone: only the current language's "None" text maps back to the stored
    // reference.
    return shown == ui().strPropNone ? kNoReference : shown;
}

namespace SheetWords {
namespace {

// A word left without a UI text shows as stored in every language, as "N16" and the VP names do.
SheetWord Word(const char* stored, QString UiTexts::*text = nullptr)
{
    return SheetWord{QString::fromLatin1(stored), text};
}

// "from" .. "to" as decimal words without UI texts.
SheetWordList Digits(int from, int to)
{
    SheetWordList list;
    // Inclusive on both ends: Digits(1, 9) gives nine words, "1" through "9"; from greater than to
    // gives an empty list.
    for (int digit = from; digit <= to; ++digit)
        list.push_back(SheetWord{QString::number(digit), nullptr});
    return list;
}

} // namespace

const SheetWordList& TrueFalse()
{
    // "True" sits at index 0 and "False" at index 1; the lists built from this one keep that
    // order.
    static const SheetWordList list{Word("True", &UiTexts::strPropTrue), Word("False", &UiTexts::strPropFalse)};
    return list;
}

const SheetWordList& Align()
{
    static const SheetWordList list{Word("Left", &UiTexts::strPropLeft), Word("Right", &UiTexts::strPropRight),
                                    Word("Center", &UiTexts::strPropCenter)};
    return list;
}

const SheetWordList& MultiLineAlign()
{
    static const SheetWordList list = [] {
        // The first three entries are Align's, so an index found in Align names the same word
        // here.
        SheetWordList words = Align();
        words.push_back(Word("Multi-Line Left", &UiTexts::strPropMultiLineLeft));
        words.push_back(Word("Multi-Line Right", &UiTexts::strPropMultiLineRight));
        words.push_back(Word("Multi-Line Center", &UiTexts::strPropMultiLineCenter));
        return words;
    }();
    return list;
}

const SheetWordList& IntegerDigits()
{
    static const SheetWordList list = [] {
        // "Auto" comes first, so digit d sits at index d; for example, "3" is at index 3.
        SheetWordList words{Word("Auto", &UiTexts::strPropAuto)};
        for (const SheetWord& digit : Digits(1, 9))
            words.push_back(digit);
        return words;
    }();
    return list;
}

const SheetWordList& DecimalDigits()
{
    // Starting from "0", digit d again sits at index d.
    static const SheetWordList list = Digits(0, 9);
    return list;
}

const SheetWordList& CompileAs()
{
    static const SheetWordList list{Word("Auto", &UiTexts::strPropAuto), Word("N16"), Word("N32")};
    return list;
}

const SheetWordList& CompileAsShown()
{
    static const SheetWordList list = [] {
        // CompileAs's three words come first, then "N64" at index 3.
        SheetWordList words = CompileAs();
        words.push_back(Word("N64"));
        return words;
    }();
    return list;
}

const SheetWordList& DataType()
{
    static const SheetWordList list{Word("Signed", &UiTexts::strPropSigned), Word("Unsigned", &UiTexts::strPropUnsigned),
                                    Word("Float", &UiTexts::strPropFloat)};
    return list;
}

const SheetWordList& CharSpacing()
{
    static const SheetWordList list{Word("Default", &UiTexts::strDlgDefault), Word("Shrink", &UiTexts::strPropShrink)};
    return list;
}

const SheetWordList& NumberVpTypes()
{
    static const SheetWordList list{Word("VP_N16"), Word("VP_N32"), Word("VP_N64")};
    return list;
}

const SheetWordList& StringVpTypes()
{
    static const SheetWordList list{Word("VP_STR"), Word("VP_N16")};
    return list;
}

const SheetWordList& TrueFalseAuto()
{
    static const SheetWordList list = [] {
        // TrueFalse comes first, so "True(Auto)" is index 2.
        SheetWordList words = TrueFalse();
        words.push_back(Word("True(Auto)", &UiTexts::strPropTrueAuto));
        return words;
    }();
    return list;
}

const SheetWordList& IconCompileAs()
{
    static const SheetWordList list{Word("Auto", &UiTexts::strPropAuto), Word("I16"), Word("I32")};
    return list;
}

const SheetWordList& N16VpType()
{
    static const SheetWordList list{Word("VP_N16")};
    return list;
}

const SheetWordList& IconVpTypes()
{
    static const SheetWordList list{Word("VP_N16"), Word("VP_N32")};
    return list;
}

const SheetWordList& ClockFormats()
{
    // Eleven entries; "HH:mm:ss" and "ss" use the same UI texts as in TimeFormats.
    static const SheetWordList list{
        Word("HH:mm:ss", &UiTexts::strPropHHMmSs),
        Word("YYYY-MM-dd", &UiTexts::strPropYYYYMMDd),
        Word("YYYY-MM-dd HH:mm:ss", &UiTexts::strPropYYYYMMDdHHMmSs),
        Word("W YYYY-MM-dd", &UiTexts::strPropWYYYYMMDd),
        Word("W YYYY-MM-dd HH:mm:ss", &UiTexts::strPropWYYYYMMDdHHMmSs),
        Word("YYYY", &UiTexts::strPropYYYY),
        Word("MM", &UiTexts::strPropMM),
        Word("DD", &UiTexts::strPropDD),
        Word("HH", &UiTexts::strPropHH),
        Word("mm", &UiTexts::strPropMm),
        Word("ss", &UiTexts::strPropSs),
    };
    return list;
}

const SheetWordList& TimeFormats()
{
    static const SheetWordList list{Word("HH:mm:ss", &UiTexts::strPropHHMmSs), Word("mm:ss", &UiTexts::strPropMmSs),
                                    Word("ss", &UiTexts::strPropSs)};
    return list;
}

const SheetWordList& ProgressBarModes()
{
    static const SheetWordList list{Word("Color Mode", &UiTexts::strPropColorMode),
                                    Word("Icon Mode", &UiTexts::strPropIconMode)};
    return list;
}

const SheetWordList& ProgressBarDirections()
{
    static const SheetWordList list{Word("L->R", &UiTexts::strPropLR), Word("R->L", &UiTexts::strPropRL),
                                    Word("Up->Dn", &UiTexts::strPropUpDn), Word("Dn->Up", &UiTexts::strPropDnUp)};
    return list;
}

const SheetWordList& ProgressBarVpTypes()
{
    static const SheetWordList list{Word("VP_N16")};
    return list;
}

const SheetWordList& Pixels()
{
    static const SheetWordList list{Word("1 Pixel", &UiTexts::strProp1Pixel), Word("2 Pixel", &UiTexts::strProp2Pixel),
                                    Word("3 Pixel", &UiTexts::strProp3Pixel), Word("4 Pixel", &UiTexts::strProp4Pixel)};
    return list;
}

const SheetWordList& BitmapShowTypes()
{
    static const SheetWordList list{Word("Show All", &UiTexts::strPropShowAll),
                                    Word("Foreground Color(1)", &UiTexts::strPropForegroundColor1),
                                    Word("Background Color(0)", &UiTexts::strPropBackgroundColor0)};
    return list;
}

} // namespace SheetWords
