/*
 * Classifies each problem kind as an ERROR or a WARNING and turns a problem into its output-pane
 * line. IsError picks the four kinds that refuse a file or stop the import. OutputLine fills the
 * kind's UI-language template with the fields that kind uses: the file name and line for most
 * kinds, plus the value or the text.
 */
#include "dgus/DgusProblem.h"

#include "common/Multilingual.h"

bool DwProblem::IsError() const
{
    // Only these four kinds are errors; every other kind is a warning.
    switch (kind) {
    case Kind::CannotOpen:
    case Kind::NotCodePage936:
    case Kind::NotPlainName:
    case Kind::ScreenSize:
        return true;
    default:
        return false;
    }
}

QString DwProblem::OutputLine() const
{
    const UiTexts& t = ui();
    // The UTF-8 arrays live until the function returns, so the constData pointers handed to
    // uiFormat stay valid while it formats.
    const QByteArray name = file.toUtf8();
    const QByteArray what = text.toUtf8();
    switch (kind) {
    // Each template takes its arguments in the order its name shows: the file, then the line, then
    // the value or the text.
    case Kind::CannotOpen:
        return uiFormat(t.strCheckDgusCanNotOpenS, name.constData());
    case Kind::NotCodePage936:
        // Only this kind uses byteOffset, which ReadCsvLines sets to the undecodable byte's place
        // in the file.
        return uiFormat(t.strCheckDgusSLineDByteLldIsNotCodePage936, name.constData(), line, byteOffset);
    case Kind::NotPlainName:
        return uiFormat(t.strCheckDgusSLineDNameSIsNotAPlainFileName, name.constData(), line, what.constData());
    case Kind::IconIdRepeated:
        return uiFormat(t.strCheckDgusSLineDIconIdLldRepeats, name.constData(), line, value);
    case Kind::IconIdOutOfRange:
        return uiFormat(t.strCheckDgusSLineDIconIdLldIsOutOfRange, name.constData(), line, value);
    case Kind::PageOutOfRange:
        return uiFormat(t.strCheckDgusSLineDPageLldIsOutOfRange, name.constData(), line, value);
    case Kind::VpOutOfRange:
        return uiFormat(t.strCheckDgusSLineDVpLldIsOutOfRange, name.constData(), line, value);
    case Kind::BaudRate:
        return uiFormat(t.strCheckDgusSLineDBaudRateSIsNotOffered, name.constData(), line, what.constData());
    case Kind::ScreenSize:
        return uiFormat(t.strCheckDgusSLineDScreenSizeSIsNotUsable, name.constData(), line, what.constData());
    case Kind::PageRepeated:
        return uiFormat(t.strCheckDgusSLineDPageLldRepeats, name.constData(), line, value);
    case Kind::VpRepeated:
        return uiFormat(t.strCheckDgusSLineDVpLldRepeats, name.constData(), line, value);
    case Kind::PictureUnreadable:
        // This kind names only the file, here the picture, with no line.
        return uiFormat(t.strCheckDgusPictureSCanNotBeRead, name.constData());
    case Kind::ElementHasNoArea:
        return uiFormat(t.strCheckDgusSLineDElementHasNoArea, name.constData(), line);
    case Kind::PictureMissing:
        return uiFormat(t.strCheckDgusSLineDPictureSIsMissing, name.constData(), line, what.constData());
    case Kind::IconNotListed:
        return uiFormat(t.strCheckDgusSLineDIconSIsNotListed, name.constData(), line, what.constData());
    case Kind::QrCodeHasNoRoom:
        return uiFormat(t.strCheckDgusSLineDQrCodeAtSHasNoRoom, name.constData(), line, what.constData());
    case Kind::LocationPointerOutOfRange:
        return uiFormat(t.strCheckDgusSLineDLocationPointerLldIsOutOfRange, name.constData(), line, value);
    case Kind::AnimationLinkMissingPage:
        // This template takes the text before the value: the linking page, then the number of the
        // page that does not exist.
        return uiFormat(t.strCheckDgusSLineDPageSLinksToMissingPageLld, name.constData(), line, what.constData(), value);
    case Kind::ElementLimit:
        return uiFormat(t.strCheckDgusSLineDPageHoldsTheMostSElements, name.constData(), line, what.constData());
    case Kind::AnimationWithoutPage:
        return uiFormat(t.strCheckDgusSLineDPageLldDoesNotExist, name.constData(), line, value);
    case Kind::NoAnimationMade:
        return uiFormat(t.strCheckDgusSLineDNoAnimationMade, name.constData(), line);
    case Kind::VpGetsNone:
        return uiFormat(t.strCheckDgusSLineDVpLldGetsNoVp, name.constData(), line, value);
    case Kind::NoPage:
        return uiFormat(t.strCheckDgusSLineDNoPageLld, name.constData(), line, value);
    case Kind::NoBackground:
        return uiFormat(t.strCheckDgusSLineDNoBackgroundLld, name.constData(), line, value);
    case Kind::KeyNumberBeyondLimit:
        // Here the value, the key number, goes before the text, which is the id the key keeps.
        return uiFormat(t.strCheckDgusSLineDKeyNumberLldBeyondLimitS, name.constData(), line, value, what.constData());
    }
    // Reached only for a kind value outside the enumerators, giving an empty line.
    return {};
}
