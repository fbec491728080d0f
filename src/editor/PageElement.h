#pragma once
#include <QString>

#include <memory>

#include "editor/ElementKind.h"
#include "pictures/PixelRect.h"
#include "project/ArchiveObject.h"
#include "project/NoReference.h"

class PageBuildProject;
class PageProject;

// One element of a page, of any kind: the kind code selects what each member means. This is
// the element's data and its headless logic; the element window views it.
class CPageElement : public CObject {
    DECLARE_ARCHIVE_CLASS(CPageElement)
    static constexpr bool kListItem = true; // its records stand in lists
public:
    static constexpr quint32 kWhite = 0xFFFFFF;

    // The font new text elements start with, by the project's GUI_FONT setting.
    static QString DefaultFontName(bool guiFont);

    // An element with every default, kind 0. The plain constructor takes the font of a project
    // without GUI_FONT; a stored record always carries its own font.
    CPageElement();
    explicit CPageElement(bool guiFont);
    ~CPageElement() override;

    // ---- stored, in record order ----
    qint32 id = 0;
    qint32 kind = 0;
    PixelRect pageRect;                 // module pixels
    quint32 outlineColor = Rgb(255, 50, 50);
    quint32 backColor = kWhite;         // background, or key colour of picture kinds
    quint32 foreColor = 0;              // font or foreground colour
    qint16 transparent = 0;             // -1: pixels equal to backColor are not drawn
    qint16 loopPlay = 0;
    qint16 spacing = 0;
    qint32 mode = 0;
    qint32 option = 0;
    QString touchFunction = QStringLiteral("None");
    QString fontName;
    QString align = QStringLiteral("Left");
    QString picturePath;
    QString iconName = kNoReference;
    QString iconName2;
    QString targetPage = kNoReference;
    QString vpName = kNoReference;
    QString vpType = QStringLiteral("VP_N16");
    QString integerDigits = QStringLiteral("Auto");
    QString decimalDigits = QStringLiteral("0");
    QString format = QStringLiteral("HH:mm:ss");
    qint32 stateFlag = 0;               // text edited, or picture found
    QString orientation = QStringLiteral("Horizontal");
    QString text;
    qint32 param1 = 1;
    qint32 param2 = 1;
    qint32 minValue = 0;
    qint32 maxValue = 0x7FFF;
    qint32 noTitle = 0;
    quint32 barColor1 = Rgb(0, 255, 0);
    quint32 barColor2 = Rgb(0, 255, 0);
    qint32 reportMode = 0;
    qint32 hasPopup = 0;                // 1: the element owns popupTitle and popupWindow
    QString mask;
    QString monitorVp = kNoReference;
    QString reservedText = QStringLiteral("0x0000");
    quint32 gapColor = kWhite;
    quint16 vpWidth = 0;
    qint64 minValue64 = 0;
    qint64 maxValue64 = 0x7FFF;

    // ---- run-time ----
    PixelRect screenRect;               // canvas pixels: pageRect at the current zoom
    QString label;                      // kind prefix and id, drawn on the canvas
    CPageElement* owner = nullptr;      // the key that owns this companion
    std::unique_ptr<CPageElement> popupTitle;  // kind 113
    std::unique_ptr<CPageElement> popupWindow; // kind 114
    bool selected = false;
    bool shown = true;                  // cleared by the kind filter
    int previewValue = 0;

    // Applies the defaults of the kind: outline colour, label (prefix in the current UI
    // language and id), and the fixed texts of the pop-up companions.
    void SetKindDefaults();
    // The label from the kind prefix in the current UI language and the id.
    void RefreshLabel();

    // The number layout of a Number Variable or Decimal Icon ("0.2#").
    QString GetNumberFormatText() const;
    // The number type code of a key for the module.
    int GetNumberTypeCode() const;
    // 16, 32 or 64.
    int GetVPWidth() const;
    // Number of points of the graph VP named by vpName; -1 when it names none.
    int GetGraphLength(const PageProject& project) const;

    // A QR Code becomes the square scale x (modules + 2) from its top-left corner, moved back
    // onto the screen when it would pass the right or bottom edge.
    void FitQrToScreen(int modules, int scale, int screenWidth, int screenHeight, float zoom);

    // ---- placing, commands and pop-up pairs (canvas rectangles at the zoom factor) ----
    // Codes of the element command (the canvas and the main window move, align and select).
    enum Command {
        kMoveLeft = 1, kMoveRight = 2, kMoveUp = 3, kMoveDown = 4,
        kDeselect = 256, kSelect = 257, kAlignLeft = 258, kAlignTop = 259, kAlignRight = 260, kAlignBottom = 261,
        kRefresh = 262, kCentreHorizontally = 263, kCentreVertically = 264,
    };
    // Runs a command with its value; moves take the value in module pixels divided by the zoom
    // when it is below 1 (one step is at least one canvas pixel) and are refused when they would
    // leave the screen. Unknown codes change nothing. True when the element moved.
    bool HandleCommand(int code, int value, float zoom, int screenWidth, int screenHeight);
    // The element goes to a canvas rectangle; pageRect follows.
    void MoveToRect(const PixelRect& canvasRect, float zoom);
    // Only while selected: the left (top) edge goes to x (y) in module pixels, the size kept.
    bool SetLeft(int x, float zoom);
    bool SetTop(int y, float zoom);
    // A key's pop-up pair made anew in the middle third of the screen: style 2 has no title,
    // styles 3 and 4 give the title their mode. 1.
    int CreatePipPair(int style, int screenWidth, int screenHeight, float zoom);
    // The key's pop-up pair goes (whoever shows the companions must be told first).
    void DeletePipPair();
    // A QR Code becomes the square scale x (modules + 2) at its top-left corner: 1, or 0 with
    // the warning line when that would leave the screen (the element stays).
    int SetQrSize(int modules, int scale, int screenWidth, int screenHeight, float zoom);
    // An icon element's key colour from the corners of its picture (backColor kept when the
    // picture cannot be read).
    void DetectTransparentColor();
    // A new id; the companions take it too (a Virtual Key's + 128). Labels and canvas
    // rectangles follow.
    void Renumber(int newId, float zoom);

    // ---- sizing to pictures; the canvas rectangle follows at the zoom factor ----
    // Static Icon, Indexed Icon, Bit Icon and Tachometer take the size of their icon's picture,
    // moved back onto the screen; a missing picture turns the icon name into "None".
    void FitToIcon(const PageProject& project, float zoom = 1.0f);
    // Size (RefitToIcon) or height (FitToIconHeight) of the icon's picture, not moved back onto
    // the screen: 1, or 0 when the picture is missing (the icon name becomes "None"). "None"
    // changes nothing and gives 1.
    int RefitToIcon(const PageProject& project, float zoom = 1.0f);
    int FitToIconHeight(const PageProject& project, float zoom = 1.0f);
    // Indexed Icon: the largest size among the icons of its value range.
    void FitToIconRange(const PageProject& project, float zoom = 1.0f);
    // Bit Icon: the larger size of its two icons.
    void FitToBitIcons(const PageProject& project, float zoom = 1.0f);
    // Pop-up window: the background colour and picture of the page of that name (open, else
    // from its page file) become the preview.
    void SetPressedLookPage(const QString& pageName, const PageProject& project);

    // ---- icons made during a build, in the module output folder ----
    // The pressed look of a Touch Key: its rectangle cut out of the background picture of the
    // name, shared by keys with the same picture and rectangle; an icon name gives that icon's
    // id. -1 when no icon results.
    int MakePressIcon(const QString& pictureName, PageBuildProject& project, const QString& pageName) const;
    // A transparent element's icon with its key-colour pixels taken from the page background
    // picture, or filled with the page colour: the new icon's id, -1 (or, without a background
    // picture, the icon's own id) when none was written; -1 at once for an opaque element.
    int BakeIconOnBackground(const QString& iconName, const QString& backgroundFile, quint32 pageColor,
                             PageBuildProject& project, const QString& pageName) const;
    // The same for every icon of an Indexed Icon's range, numbered consecutively: the id of the
    // first baked icon, or 0xFFFF. outRect receives the element's rectangle.
    int BakeIconRangeOnBackground(const QString& backgroundFile, quint32 pageColor, PixelRect* outRect,
                                  PageBuildProject& project, const QString& pageName) const;

    void Serialize(CArchive& ar) override;

private:
    void SerializeRecord(CArchive& ar, int depth);
    void SerializeCompanions(CArchive& ar, int depth);
    void FixKeyRangeOfOldRecord();
};
