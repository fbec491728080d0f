#pragma once
// The pane over one open page of a project with VPs, backgrounds and the font library, for the
// sheet tests: in either UI language, with the host's calls, the posted 0x50D messages and the
// requested message boxes recorded in one log.
#include "PaneFixture.h"

#include <QCoreApplication>

#include "fonts/FontLibrary.h"
#include "platform/WindowMessages.h"
#include "project/Address.h"
#include "project/AddressTable.h"
#include "project/UserNotifier.h"
#include "properties/PaneGrids.h"

// Records what reaches the main window and the message boxes.
class MainFrameRecorder : public QObject, public IUserNotifier {
public:
    explicit MainFrameRecorder(std::vector<QString>& log) : m_log(log) {}
    void ShowMessage(const QString& text) override
    {
        boxes.push_back(text);
        m_log.push_back(QStringLiteral("box"));
    }
    bool event(QEvent* e) override
    {
        if (e->type() != CMessageEvent::EventType())
            return QObject::event(e);
        auto* message = static_cast<CMessageEvent*>(e);
        messages.push_back({message->code, message->wParam, message->lParam});
        m_log.push_back(QString::asprintf("0x%X", message->code));
        return true;
    }
    struct Message {
        int code;
        qintptr wParam, lParam;
    };
    std::vector<Message> messages;
    std::vector<QString> boxes;

private:
    std::vector<QString>& m_log;
};

// The data-only host with its calls in the log. A font selection first delivers what was posted
// to the main window, so the log shows whether 0x50D came before it.
class LoggingElementHost : public CountingElementHost {
public:
    explicit LoggingElementHost(std::vector<QString>& log, QObject& mainFrame) : m_log(log), m_mainFrame(mainFrame) {}
    void RedrawArea(CPageElement& element) override
    {
        CountingElementHost::RedrawArea(element);
        m_log.push_back(QStringLiteral("redraw"));
    }
    void MoveToRect(CPageElement& element, const PixelRect& screenRect) override
    {
        DataOnlyElementHost::MoveToRect(element, screenRect);
        m_log.push_back(QStringLiteral("rect"));
    }
    void SelectFont(CPageElement& element) override
    {
        QCoreApplication::sendPostedEvents(&m_mainFrame);
        DataOnlyElementHost::SelectFont(element);
        m_log.push_back(QStringLiteral("font"));
    }
    void RedrawPage(CWorkArea& page) override
    {
        DataOnlyElementHost::RedrawPage(page);
        m_log.push_back(QStringLiteral("page"));
    }

private:
    std::vector<QString>& m_log;
    QObject& m_mainFrame;
};

class SheetFixture : public PaneFixture, public ::testing::WithParamInterface<int> {
protected:
    LanguageScope language{GetParam()};
    std::vector<QString> log;
    MainFrameRecorder frame{log};
    LoggingElementHost loggingHost{log, frame};
    CFontLibrary fonts;

    void SetUp() override
    {
        PaneFixture::SetUp();
        pane.SetElementHost(&loggingHost);
        loggingHost.pages.push_back(&page);
        loggingHost.screenWidth = project.screenWidth;
        loggingHost.screenHeight = project.screenHeight;
        project.SetMainFrame(&frame);
        project.SetFontLibrary(&fonts);
        pane.SetFontLibrary(&fonts);
        pane.SetMessageBoxes(&frame);
        project.iniFlags.addressDisplayMode = 2;
        auto add = [](CAddressTable::AddressList& list, qint32 address, const char* text) {
            list.push_back(std::make_unique<CAddress>(address, QString::fromLatin1(text)));
        };
        auto& table = project.addressTable;
        table.N16Addresses().clear();
        table.N32Addresses().clear();
        table.N64Addresses().clear();
        table.StrAddresses().clear();
        add(table.N16Addresses(), 0x080010, "0x080010");
        add(table.N16Addresses(), 0x080020, "0x080020");
        add(table.N32Addresses(), 0x020000, "0x020000");
        add(table.N32Addresses(), 0x020004, "0x020004");
        add(table.N64Addresses(), 0x030000, "0x030000");
        add(table.StrAddresses(), 0x000080, "0x000080");
        add(table.StrAddresses(), 0x000100, "0x000100");
    }

    // Shows the element or page under its code.
    void Show(int code, CObject* object)
    {
        pane.ShowElementProperties(code, object);
        log.clear();
    }

    // A user's edit of the row with the key in the shown grid; then what was posted and asked
    // for is handled.
    bool Edit(int key, const QVariant& value)
    {
        PropItem* row = RowOf(key);
        EXPECT_NE(row, nullptr) << key;
        if (!row)
            return false;
        const bool committed = pane.grid(pane.ShownGrid())->commitFromUser(row, value);
        QCoreApplication::sendPostedEvents();
        return committed;
    }

    PropItem* RowOf(int key) { return FindRow(*pane.grid(pane.ShownGrid()), key); }
    QString TextOf(int key) { return RowOf(key) ? RowOf(key)->text() : QStringLiteral("<no row>"); }
    int Count(const QString& entry) const { return int(std::count(log.begin(), log.end(), entry)); }
};

// Both UI languages.
#define SHEET_TEST_LANGUAGES(Fixture) \
    INSTANTIATE_TEST_SUITE_P(Languages, Fixture, ::testing::Values(kLanguageEnglish, kLanguageChinese), \
                             [](const ::testing::TestParamInfo<int>& info) { \
                                 return std::string(info.param == kLanguageEnglish ? "English" : "Chinese"); \
                             })
