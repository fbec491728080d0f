#pragma once
// A new 800 x 480 project on disk with one page file, an MDI area and the page document manager
// over it, with fakes for the main window's parts: its host calls, its messages and its message
// boxes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include "common/Multilingual.h"
#include "editor/FakePageProject.h"
#include "editor/PageElement.h"
#include "editor/PageFile.h"
#include "editor/WorkArea.h"
#include "editor/ui/PageCanvas.h"
#include "editor/ui/PageDocument.h"
#include "editor/ui/PageDocumentManager.h"
#include "editor/ui/PageFrame.h"
#include "editor/ui/PageView.h"
#include "fonts/FontLibrary.h"
#include "platform/Folders.h"
#include "platform/WindowMessages.h"
#include "project/ProjectManager.h"
#include "project/Table.h"
#include "project/UserNotifier.h"
#include "support/Files.h"
#include "support/TestProjects.h"

class RecordingNotifier : public IUserNotifier {
public:
    QStringList messages;
    void ShowMessage(const QString& text) override { messages << text; }
};

// The main window's side of the window messages: every message it was sent or posted.
class MainFrameMessages : public QObject {
public:
    struct Message {
        int code;
        qintptr wParam;
        qintptr lParam;
    };
    std::vector<Message> received;

    // The messages of a code delivered so far (posted ones included).
    std::vector<Message> Of(int code)
    {
        QCoreApplication::sendPostedEvents(this);
        std::vector<Message> found;
        for (const Message& m : received)
            if (m.code == code)
                found.push_back(m);
        return found;
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != CMessageEvent::EventType())
            return QObject::event(e);
        auto* m = static_cast<CMessageEvent*>(e);
        received.push_back({m->code, m->wParam, m->lParam});
        return true;
    }
};

class PageWindowTest : public ::testing::Test {
protected:
    static constexpr quint32 kPageColor = 0x00408020; // red 32, green 128, blue 64

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CMultilingual::FillAll(kLanguageEnglish);
        root = dir.path() + u'/';
        // The program folder stays the build's: its default fonts are the editor's.
        Folders::SetUserDataFolder(root + QStringLiteral("user/"));
        ASSERT_NO_FATAL_FAILURE(CreateTestProject(project, root));
        project.SetMainFrame(&mainFrame);
        fonts.SetProjectFontFolder(project.GetWorkPath() + QStringLiteral("Resource/Font/"));
        fonts.LoadFontConfig();

        AddPage(0, QStringLiteral("PG0000-Main"));
        area.resize(1200, 900);
        area.show();
        manager = std::make_unique<PageDocumentManager>(area, project, &fonts, &host, &notifier);
    }

    void TearDown() override
    {
        area.closeAllSubWindows();
        manager.reset();
        Folders::SetUserDataFolder(QString());
        CMultilingual::FillAll(kLanguageChinese);
    }

    // A page entry with its page file: a colour page, with the elements given.
    void AddPage(int id, const QString& name, std::vector<std::unique_ptr<CPageElement>> elements = {})
    {
        const QString key = name.left(6);
        if (!project.pagesTable.Pages().FindByFileName(key))
            project.pagesTable.Pages().Append(std::make_unique<CUnit>(quint32(id), name, key));
        CWorkArea page;
        page.Reset(project.FormatVersion());
        page.pageName = name;
        page.backgroundColor = kPageColor;
        for (auto& e : elements)
            page.elements.Append(std::move(e));
        PageFile::Store(PageFilePath(key), page, project.Context());
    }

    QString PageFilePath(const QString& key) const { return project.GetPagesPath() + key; }

    static std::unique_ptr<CPageElement> Element(int kind, PixelRect rect)
    {
        auto e = std::make_unique<CPageElement>();
        e->kind = kind;
        e->id = 1;
        e->pageRect = rect;
        return e;
    }

    PageFrame* Open(const QString& key = QStringLiteral("PG0000"))
    {
        PageFrame* frame = manager->OpenPage(PageFilePath(key));
        if (frame)
            Activate(frame);
        return frame;
    }

    void Activate(PageFrame* frame)
    {
        area.setActiveSubWindow(frame);
        manager->Activate(*frame->View());
        frame->View()->Canvas()->setFocus();
    }

    static PageCanvas* CanvasOf(PageFrame* frame) { return frame->View()->Canvas(); }

    static QRgb Opaque(QRgb c) { return c | 0xFF000000; }
    static QRgb ToRgb(quint32 bgr) { return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

    QTemporaryDir dir;
    QString root;
    CProjectManager project;
    CFontLibrary fonts;
    FakeEditorHost host;
    RecordingNotifier notifier;
    MainFrameMessages mainFrame;
    QMdiArea area;
    std::unique_ptr<PageDocumentManager> manager;
};
