/*
 * Turns the project's stored power-on settings into dialog values and back. The constructor copies
 * the config into fields, clamping levels, mapping the baud rate and address to list indexes and
 * reading two header bytes. The move methods change only those fields, except the two tick boxes,
 * which also write the header word at once. Close validates the delay text and writes every field
 * back into the config. It then writes "Config.ini" and marks the project modified.
 */
#include "app/ProjectSettingsForm.h"

#include <algorithm>
#include <array>

#include "common/Multilingual.h"
#include "common/OutputLog.h"
#include "platform/Folders.h"
#include "project/ProjectManager.h"
#include "project/UserNotifier.h"

namespace {

// Entry 0 is the "HW-JP Define" choice. A stored rate not in the table also maps to index 0.
constexpr std::array<int, 7> kBaudRates = {0, 4800, 9600, 19200, 38400, 57600, 115200};
constexpr int kRtcModeCount = 3;
constexpr int kTouchKeyLockByte = 2;
constexpr int kUpsideDownByte = 3;
const QString kPagePrefix = QStringLiteral("PG");
const QString kStartPageSuffix = QStringLiteral(".QVL");
const QString kFirstStartPage = QStringLiteral("PG0000.QVL");

// Keeps a level within 0 to kLevelMax.
int Level(int value)
{
    return std::clamp(value, 0, ProjectSettingsForm::kLevelMax);
}

// Any nonzero byte reads as ticked. For example, word 0x00010000 with byte 2 shifts by 16, leaving
// 0x01, so the box is ticked.
bool HeaderByte(quint32 word, int byte)
{
    return ((word >> (8 * byte)) & 0xFF) != 0;
}

} // namespace

QStringList ProjectSettingsForm::RtcModes()
{
    return {QStringLiteral("Disable"), QStringLiteral("Enable"), QStringLiteral("Engineering mode")};
}

QStringList ProjectSettingsForm::BaudRates()
{
    QStringList texts{QStringLiteral("HW-JP Define")};
    for (size_t i = 1; i < kBaudRates.size(); ++i)
        texts << QString::number(kBaudRates[i]);
    return texts;
}

QStringList ProjectSettingsForm::Addresses()
{
    QStringList texts;
    for (int address = 1; address <= kAddressCount; ++address)
        texts << QString::number(address);
    return texts;
}

ProjectSettingsForm::ProjectSettingsForm(CProjectManager& project)
    : m_project(project)
{
    const CProjectConfig& config = project.config;
    m_backlight = Level(config.backlight);
    m_dimLevel = Level(config.screenSaverLevel);
    m_buzzer = Level(config.buzzer);
    // Stored in seconds, shown in whole units of 60. A stored 90 shows as 1 and goes back as 60
    // when Close keeps the opening delay.
    m_openingDelay = config.screenSaverDelay / kSecondsPerDelayUnit;
    m_delayText = QString::number(m_openingDelay);
    // An out-of-range mode selects nothing, and Close then leaves config.rtcMode unchanged.
    m_rtcIndex = config.rtcMode >= 0 && config.rtcMode < kRtcModeCount ? config.rtcMode : kNone;
    const auto baud = std::find(kBaudRates.begin(), kBaudRates.end(), config.baudRate);
    m_baudIndex = baud == kBaudRates.end() ? 0 : int(baud - kBaudRates.begin());
    m_ack = config.commandPrompt == 1;
    // An address above 247 selects the first entry. An address of 0 or below keeps kNone, which
    // Close stores as 0.
    if (config.slaveAddress > kAddressCount)
        m_addressIndex = 0;
    else if (config.slaveAddress >= 1)
        m_addressIndex = config.slaveAddress - 1;
    m_touchKeyLock = HeaderByte(config.headerWord, kTouchKeyLockByte);
    m_upsideDown = HeaderByte(config.headerWord, kUpsideDownByte);
    FillStartPages();
}

void ProjectSettingsForm::FillStartPages()
{
    const auto& pages = m_project.pagesTable.Pages().Entries();
    m_hasPages = !pages.empty();
    if (!m_hasPages) {
        m_startPages = {QStringLiteral("None")};
        m_startPageIndex = 0;
        return;
    }
    // The stored name is cut to the key length, dropping the suffix that Close appends.
    const QString startKey = m_project.config.startPage.left(CTable::kKeyLength);
    for (const auto& page : pages)
        m_startPages << page->name;
    // The first page whose file base name is the stored key; the first page when none is.
    const auto start = std::find_if(pages.begin(), pages.end(), [&](const auto& page) { return page->fileName == startKey; });
    m_startPageIndex = start == pages.end() ? 0 : int(start - pages.begin());
}

void ProjectSettingsForm::MoveBacklight(int position)
{
    // Both fields stay as they are, so the dim level is not touched either.
    if (position < kLowestBacklight)
        return; // the trackbar jumps back to Backlight()
    m_backlight = Level(position);
    // With backlight 20 and dim 15, moving the backlight to 10 brings the dim level down to 10.
    m_dimLevel = std::min(m_dimLevel, m_backlight);
}

void ProjectSettingsForm::MoveDimLevel(int position)
{
    m_dimLevel = Level(position);
    // With backlight 20, moving the dim level to 30 raises the backlight to 30.
    m_backlight = std::max(m_backlight, m_dimLevel);
}

void ProjectSettingsForm::MoveBuzzer(int position)
{
    m_buzzer = Level(position);
}

void ProjectSettingsForm::SelectRtc(int index)
{
    if (index >= 0 && index < kRtcModeCount)
        m_rtcIndex = index;
}

void ProjectSettingsForm::SetHeaderByte(int byte, bool on)
{
    quint32& word = m_project.config.headerWord;
    // Clears the byte's eight bits and then sets only its lowest bit. For byte 3 switched on, this
    // gives 0x01000000 within those bits.
    word = (word & ~(0xFFu << (8 * byte))) | (quint32(on ? 1 : 0) << (8 * byte));
}

void ProjectSettingsForm::ClickTouchKeyLock(bool ticked)
{
    m_touchKeyLock = ticked;
    SetHeaderByte(kTouchKeyLockByte, ticked);
}

void ProjectSettingsForm::ClickUpsideDown(bool ticked)
{
    m_upsideDown = ticked;
    SetHeaderByte(kUpsideDownByte, ticked);
}

// The start page, acknowledgement, address and tick boxes keep their values. The delay changes
// only as text and is checked in Close.
void ProjectSettingsForm::Default()
{
    m_backlight = 40;
    m_buzzer = 30;
    m_dimLevel = 25;
    m_delayText = QStringLiteral("10");
    m_rtcIndex = 1;
    m_baudIndex = 0;
}

bool ProjectSettingsForm::Close()
{
    bool ok = true;
    bool delayValid = false;
    const int delay = m_delayText.toInt(&delayValid);
    int storedDelay = m_openingDelay;
    if (delayValid && delay >= 0 && delay <= kDelayMax) {
        storedDelay = delay;
    } else {
        if (IUserNotifier* notifier = m_project.Notifier())
            notifier->ShowMessage(ui().strCheckPleaseEnterAnIntegerBetween0And1440);
        // The dialog shows the opening delay again, and that value is stored. The other settings
        // are still written back below.
        m_delayText = QString::number(m_openingDelay);
        ok = false;
    }

    CProjectConfig& config = m_project.config;
    // With no pages or an out-of-range index, the name is empty and falls to kFirstStartPage.
    const QString chosen = m_hasPages && m_startPageIndex >= 0 && m_startPageIndex < m_startPages.size()
                               ? m_startPages[m_startPageIndex]
                               : QString();
    // A name starting with "PG" is cut to the key length and given ".QVL"; any other name stores
    // "PG0000.QVL".
    config.startPage = chosen.startsWith(kPagePrefix) ? chosen.left(CTable::kKeyLength) + kStartPageSuffix : kFirstStartPage;
    if (m_rtcIndex != kNone)
        config.rtcMode = m_rtcIndex;
    if (m_baudIndex >= 0 && m_baudIndex < int(kBaudRates.size()))
        config.baudRate = kBaudRates[size_t(m_baudIndex)];
    config.buzzer = m_buzzer;
    config.backlight = m_backlight;
    config.screenSaverDelay = storedDelay * kSecondsPerDelayUnit;
    config.screenSaverLevel = m_dimLevel;
    SetHeaderByte(kTouchKeyLockByte, m_touchKeyLock);
    SetHeaderByte(kUpsideDownByte, m_upsideDown);
    config.commandPrompt = m_ack ? 1 : 0;
    // Index 0 stores address 1; no selection stores 0.
    config.slaveAddress = m_addressIndex == kNone ? 0 : m_addressIndex + 1;

    const QString resourceFolder = m_project.GetResourcePath();
    // An empty resource path counts as a failed write without trying it.
    if (resourceFolder.isEmpty() || !config.WriteConfigIni(resourceFolder, m_project.iniFlags)) {
        WriteOutputLine(uiFormat(ui().strCheckFileNotWritten,
                                 qUtf8Printable(PathInFolder(resourceFolder, QStringLiteral("Config.ini")))));
        ok = false;
    }
    // Set even when Close returns false, since the config fields above were already changed.
    m_project.modified = 1;
    return ok;
}
