/*
 * Test doubles for the page model. BasicFakePageProject answers the project interface from plain
 * public fields, and FakeEditorHost records what the page tells the editor's windows. Most name
 * lookups first cut the name to its key, six characters for pages, icons, backgrounds and
 * animations and eight for VPs, so a stored name with a suffix still matches. Tests set the fields
 * directly, then read modifiedCount and the host's vectors.
 */
#pragma once
#include <QHash>
#include <QSet>
#include <QSize>
#include <QString>

#include <vector>

#include "common/ElementLimits.h"
#include "editor/EditorHost.h"
#include "project/PageProject.h"

// A project for page tests: a screen, limits, and sets of the names it has. The base is the
// interface faked (PageProject, or an interface derived from it).
template <class Base = PageProject>
class BasicFakePageProject : public Base {
public:
    using Base::kNoFont;

    // The 800 x 480 screen is the size that clipping and fitting results are measured against.
    int screenWidth = 800;
    int screenHeight = 480;
    bool guiFont = false;
    ElementLimits limits;
    QSet<QString> pages, icons, backgrounds, animations, vps; // six-character keys (VPs: 8)
    QHash<QString, QString> backgroundFiles;                  // key -> file base name
    QHash<QString, QSize> iconSizes;                          // key -> size
    QHash<QString, QString> iconFiles;                        // key -> file base name
    QHash<QString, const CWorkArea*> openPages;               // key -> open page
    QHash<QString, int> graphVps;                             // lower-case address -> points
    QHash<QString, quint16> fonts;
    QString iconsFolder = QStringLiteral("/icons/");
    QString backgroundsFolder = QStringLiteral("/backgrounds/");
    QString pagesFolder = QStringLiteral("/pages/");
    int modifiedCount = 0;

    int ScreenWidth() const override { return screenWidth; }
    int ScreenHeight() const override { return screenHeight; }
    bool GuiFont() const override { return guiFont; }
    const ElementLimits& Limits() const override { return limits; }
    bool HasPage(const QString& name) const override { return pages.contains(name.left(6)); }
    bool HasIcon(const QString& name) const override { return icons.contains(name.left(6)); }
    bool HasBackground(const QString& name) const override { return backgrounds.contains(name.left(6)); }
    bool HasAnimation(const QString& name) const override { return animations.contains(name.left(6)); }
    QString BackgroundFileName(const QString& name) const override { return backgroundFiles.value(name.left(6)); }
    QSize IconSize(const QString& name) const override { return iconSizes.value(name.left(6)); }
    QString IconFileName(const QString& name) const override { return iconFiles.value(name.left(6)); }
    bool HasVp(const QString& vpName) const override { return vps.contains(vpName.left(8)); }
    // A VP absent from graphVps reports -1. The key is lower-cased before the lookup, so stored
    // keys must already be lower case to match.
    int GraphVpLength(const QString& vpName) const override { return graphVps.value(vpName.left(8).toLower(), -1); }
    // Font lookup uses the whole name, unlike the other lookups, and returns kNoFont when the name
    // is absent.
    quint16 FindFontIdByName(const QString& fontName) const override { return fonts.value(fontName, kNoFont); }
    QString IconsFolder() const override { return iconsFolder; }
    QString BackgroundsFolder() const override { return backgroundsFolder; }
    QString PagesFolder() const override { return pagesFolder; }
    const CWorkArea* FindOpenPage(const QString& name) const override { return openPages.value(name.left(6)); }
    // Counts every time the model marks the project modified.
    void SetModified() override { ++modifiedCount; }
};

using FakePageProject = BasicFakePageProject<>;

// Records what the page model tells the editor's windows.
class FakeEditorHost : public EditorHost {
public:
    // Scale between screen and page; at 2, screen coordinates are halved into page ones when an
    // element is inserted.
    float zoom = 1.0f;
    std::vector<std::pair<int, CObject*>> shown; // ShowProperties calls
    int toolsFinished = 0;
    std::vector<CObject*> removed; // ObjectRemoved calls

    float ZoomFactor() const override { return zoom; }
    void ShowProperties(int code, CObject* object) override { shown.emplace_back(code, object); }
    void PostToolFinished() override { ++toolsFinished; }
    void ObjectRemoved(CObject* object) override { removed.push_back(object); }
};
