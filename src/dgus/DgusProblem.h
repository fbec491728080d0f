#pragma once
// A problem that a reader of the DGUS import found in its input, kept as a value so that the
// importer decides where to report it; each kind gives its output-pane line in the UI language.
#include <QString>
#include <QtGlobal>

struct DwProblem {
    enum class Kind {
        CannotOpen,       // ERROR: the file exists but cannot be opened for reading
        NotCodePage936,   // ERROR: a line holds bytes that are not code page 936; the file is refused
        NotPlainName,     // ERROR: a name is not a single path component; the line is left out
        IconIdRepeated,   // WARNING: the icon id repeats an earlier line's; the line is left out
        IconIdOutOfRange, // WARNING: the icon id lies outside 0 to 9999; the line is left out
        PageOutOfRange,   // WARNING: a page outside 0 to 999; the line is left out
        VpOutOfRange,     // WARNING: a VP word from 0x8000 up; the line is left out
        BaudRate,         // WARNING: a baud rate the module settings do not offer; 115200 is used
        ScreenSize,       // ERROR: a screen size with a width or height of 0 or above 4096
        PageRepeated,     // WARNING: the page number repeats an earlier line's; the line is left out
        VpRepeated,       // WARNING: the VP address repeats an earlier line's; the line is left out
        PictureUnreadable,// WARNING: a picture that cannot be read (file: the picture); it is left out
        ElementHasNoArea, // WARNING: the element would have no width or height; the line is left out
        PictureMissing,   // WARNING: a picture the element needs is missing (text: the picture); the line is left out
        IconNotListed,    // WARNING: the icon (text: its picture) is not in the icon list; the element shows none
        QrCodeHasNoRoom,  // WARNING: the QR code (text: its place) has no room on the screen; the line is left out
        LocationPointerOutOfRange, // WARNING: the location pointer word is no VP word; none is set
        AnimationLinkMissingPage,  // WARNING: the page (text) would link to a page (value) that does not exist
        ElementLimit,     // WARNING: the page holds its limit of the kind (text: the kind's name)
        AnimationWithoutPage, // WARNING: the animation's page does not exist; the package stays
        NoAnimationMade,  // WARNING: no animation package can be made; the line is left out
        VpGetsNone,       // WARNING: a VP outside the 16-bit VP words; the element keeps VP "None"
        NoPage,           // WARNING: a page number names no page; the link stays "None"
        NoBackground,     // WARNING: a picture number names no background; the pressed look stays "None"
        KeyNumberBeyondLimit, // WARNING: a key number at or above the kind's limit (text: the id kept)
    };

    Kind kind = Kind::CannotOpen;
    QString file;
    int line = 0;          // 1-based; 0 when the problem concerns the whole file
    qint64 byteOffset = -1; // in the file; -1 when not known
    QString text;          // the name, the line or the field concerned
    qint64 value = 0;      // the number concerned (page, VP, icon id)

    bool IsError() const;
    // The output-pane line, "ERROR:..." or "WARNING:...".
    QString OutputLine() const;
};
