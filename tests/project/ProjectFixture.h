#pragma once
// A project object over a temporary parent folder, with fakes for what it talks to: the message
// box, the open page windows, the main frame and the property pane.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "platform/WindowMessages.h"
#include "project/OpenPages.h"
#include "project/ProjectManager.h"
#include "project/UserNotifier.h"
#include "support/Files.h"
#include "support/TestProjects.h"

class FakeNotifier : public IUserNotifier {
public:
    QStringList messages;
    void ShowMessage(const QString& text) override { messages << text; }
};

class FakeOpenPages : public IOpenPages {
public:
    QStringList open;
    QStringList saved;
    QStringList closed;
    QStringList OpenPageTitles() const override { return open; }
    bool SavePage(const QString& title) override
    {
        saved << title;
        return true;
    }
    void ClosePage(const QString& title) override
    {
        closed << title;
        open.removeAll(title);
    }
    QHash<QString, CWorkArea*> pageData; // title -> page
    const CWorkArea* FindPage(const QString& title) const override { return pageData.value(title); }
    CWorkArea* FindPageToChange(const QString& title) override { return pageData.value(title); }
    bool RenamePage(const QString& title, const QString& newTitle) override
    {
        const qsizetype at = open.indexOf(title);
        if (at >= 0)
            open[at] = newTitle;
        pageData.insert(newTitle, pageData.take(title));
        return at >= 0;
    }
};

// Records the window messages it receives.
class MessageRecorder : public QObject {
public:
    std::vector<std::pair<int, qintptr>> seen; // code, wParam

    // The posted messages delivered so far.
    std::vector<int> Codes()
    {
        QCoreApplication::sendPostedEvents(this);
        std::vector<int> codes;
        for (const auto& [code, w] : seen)
            codes.push_back(code);
        return codes;
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != CMessageEvent::EventType())
            return QObject::event(e);
        auto* message = static_cast<CMessageEvent*>(e);
        seen.emplace_back(message->code, message->wParam);
        return true;
    }
};

class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        CMultilingual::FillAll(kLanguageEnglish);
        root = tmp.path() + u'/';
        project.SetNotifier(&notifier);
        project.SetOpenPages(&pages);
        project.SetMainFrame(&mainFrame);
        project.SetPropertyPane(&propertyPane);
    }

    void TearDown() override { CMultilingual::FillAll(kLanguageChinese); }

    // A new project "<name>" in the temporary folder, as the New command makes it.
    void NewProject(CProjectManager& p, const QString& name = QStringLiteral("Demo"))
    {
        CreateTestProject(p, root, name);
    }
    void NewProject(const QString& name = QStringLiteral("Demo")) { NewProject(project, name); }

    QString Path(const QString& relative) const { return root + relative; }

    static QByteArray Read(const QString& path) { return ReadFile(path); }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        WriteFile(path, bytes);
    }

    static bool Exists(const QString& path) { return QFileInfo::exists(path); }

    // A file of the compiled module output ("Output/QPNL/").
    QString ModuleFile(const QString& name) const { return project.GetModuleOutputPath() + name; }

    // A background "DP%04d-bg" with the id in the backgrounds table.
    void AddBackground(quint32 id)
    {
        const QString key = CTable::KeyOf(CTable::kBackgroundKeyFormat, id);
        project.backgroundTable.pictures.Append(std::make_unique<CUnit>(id, key + QStringLiteral("-bg"), key + QStringLiteral("-bg")));
    }

    // The names in a folder, sorted: files and folders ("name/").
    static QStringList Entries(const QString& folder)
    {
        QStringList names;
        for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                                                 QDir::Name))
            names << (info.isDir() ? info.fileName() + u'/' : info.fileName());
        return names;
    }

    QTemporaryDir tmp;
    QString root;
    FakeNotifier notifier;
    FakeOpenPages pages;
    MessageRecorder mainFrame;
    MessageRecorder propertyPane;
    CProjectManager project;
};
