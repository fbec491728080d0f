#pragma once
// What the font setting needs of the project beyond the font library: its pages, its font flag
// and its modified flag, and the main window it tells of changes. The main window implements it.
#include <QString>

class QObject;

// Which page first uses a font, or which page could not be read to tell.
struct FontPageUse {
    enum Kind { kUnused, kUsed, kUnreadable };
    Kind kind = kUnused;
    QString page; // the page's title or file name
};

class IFontSettingHost {
public:
    virtual ~IFontSettingHost() = default;
    // Whether the project uses the built-in fonts (GUI_FONT).
    virtual bool GuiFont() const = 0;
    // Every element of every page, open or closed, with the old font name takes the new one.
    virtual void ReplaceFontInPages(const QString& oldFont, const QString& newFont) = 0;
    virtual FontPageUse FindFontUse(const QString& fontName) = 0;
    virtual void SetModified() = 0;
    // Where the font setting posts its window messages; may be null.
    virtual QObject* MessageTarget() const = 0;
};
