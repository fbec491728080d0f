#pragma once
// The rules of the "Project Setting" dialog, without widgets: the module's power-on settings of
// the open project, copied out when the dialog opens, changed by the user's moves, and stored
// (with "Config.ini") when it closes through Close. The touch-lock and upside-down boxes write
// their header byte at once.
#include <QString>
#include <QStringList>

#include "project/ProjectConfig.h"

class CProjectManager;

class ProjectSettingsForm {
public:
    static constexpr int kLevelMax = CProjectConfig::kLevelMax;
    static constexpr int kLowestBacklight = 7;
    static constexpr int kDelayMax = 1440;
    static constexpr int kDelayDigits = 4;
    static constexpr int kAddressCount = 247;
    static constexpr int kSecondsPerDelayUnit = 60;
    static constexpr int kNone = -1;

    // Fixed English entries, in both languages.
    static QStringList RtcModes();   // "Disable", "Enable", "Engineering mode"
    static QStringList BaudRates();  // "HW-JP Define", "4800" ... "115200"
    static QStringList Addresses();  // "1" ... "247"

    // Copies the settings out of the project.
    explicit ProjectSettingsForm(CProjectManager& project);

    // ---- what the dialog shows ----
    QStringList StartPages() const { return m_startPages; } // "None" alone without pages
    int StartPageIndex() const { return m_startPageIndex; }
    int Backlight() const { return m_backlight; }
    int DimLevel() const { return m_dimLevel; }
    int Buzzer() const { return m_buzzer; }
    QString DelayText() const { return m_delayText; }
    int RtcIndex() const { return m_rtcIndex; }
    int BaudIndex() const { return m_baudIndex; }
    bool Ack() const { return m_ack; }
    int AddressIndex() const { return m_addressIndex; } // kNone: no entry selected
    bool TouchKeyLock() const { return m_touchKeyLock; }
    bool UpsideDown() const { return m_upsideDown; }

    // ---- the user's moves ----
    void SelectStartPage(int index) { m_startPageIndex = index; }
    // A position below 7 is refused: Backlight() stays. The dim level never ends above the
    // backlight: moving one past the other takes the other along.
    void MoveBacklight(int position);
    void MoveDimLevel(int position);
    void MoveBuzzer(int position);
    void SetDelayText(const QString& text) { m_delayText = text; }
    void SelectRtc(int index);
    void SelectBaud(int index) { m_baudIndex = index; }
    void SetAck(bool on) { m_ack = on; }
    void SelectAddress(int index) { m_addressIndex = index; }
    // Written into the project's header word at once.
    void ClickTouchKeyLock(bool ticked);
    void ClickUpsideDown(bool ticked);
    // Backlight 40, buzzer 30, dim level 25, delay 10, RTC "Enable", baud "HW-JP Define".
    void Default();

    // Stores everything in the project and writes "Config.ini"; sets the project-modified flag.
    // A delay outside 0 to 1440 is refused with a message and the delay from the opening kept;
    // a "Config.ini" that cannot be written is reported as an ERROR line. False then.
    bool Close();

private:
    void FillStartPages();
    void SetHeaderByte(int byte, bool on);

    CProjectManager& m_project;
    QStringList m_startPages;
    bool m_hasPages = false;
    int m_startPageIndex = 0;
    int m_backlight = 0;
    int m_dimLevel = 0;
    int m_buzzer = 0;
    int m_openingDelay = 0;
    QString m_delayText;
    int m_rtcIndex = 0;
    int m_baudIndex = 0;
    bool m_ack = false;
    int m_addressIndex = kNone;
    bool m_touchKeyLock = false;
    bool m_upsideDown = false;
};
