#pragma once
#include <QSize>
#include <QString>

class CWorkArea;
struct ElementLimits;

// What a page and its elements read from the project that holds them: the screen, the font
// setting, the element limits, the folders, and lookups of the names elements refer to. The
// project object implements it; tests fake it.
class PageProject {
public:
    static constexpr quint16 kNoFont = 0xFFFF;

    virtual ~PageProject() = default;

    // Module screen size in pixels.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // The GUI_FONT setting: new text elements start with the system font when it is set.
    virtual bool GuiFont() const = 0;
    virtual const ElementLimits& Limits() const = 0;

    // Whether the pages table has an entry with the name's six-character key and an id
    // below 65535.
    virtual bool HasPage(const QString& name) const = 0;
    // Whether the icons (backgrounds) table has an entry with the name's six-character key.
    virtual bool HasIcon(const QString& name) const = 0;
    virtual bool HasBackground(const QString& name) const = 0;
    // The file base name of the background with the name's key; empty when there is none.
    virtual QString BackgroundFileName(const QString& name) const = 0;
    // The file base name of the icon with the name's key; empty when there is none.
    virtual QString IconFileName(const QString& name) const = 0;
    // Whether the animation table has a package with the name's six-character key.
    virtual bool HasAnimation(const QString& name) const = 0;
    // Size of the picture of the icon with the name's key; 0 x 0 when there is none.
    virtual QSize IconSize(const QString& name) const = 0;
    // Whether the VP table holds the VP named by the address text.
    virtual bool HasVp(const QString& vpName) const = 0;
    // Number of points of the graph VP the address text names: the entry of the graph VP list
    // whose "0x%06x" address part equals the text's, letters compared in lower case (a text
    // "0x06002A_(array=20)" names the entry "0x06002a_(array=20)"); -1 when none does.
    virtual int GraphVpLength(const QString& vpName) const = 0;
    // Font id the font library gives the name; kNoFont when it knows none.
    virtual quint16 FindFontIdByName(const QString& fontName) const = 0;

    // Folders of the working copy, each ending in "/".
    virtual QString IconsFolder() const = 0;
    virtual QString BackgroundsFolder() const = 0;
    virtual QString PagesFolder() const = 0;
    // The page of the name (six-character key) as the editor has it open; none when it is not.
    virtual const CWorkArea* FindOpenPage(const QString& name) const = 0;

    // Sets the project-modified flag.
    virtual void SetModified() = 0;
};
