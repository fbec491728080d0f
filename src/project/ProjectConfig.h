#pragma once
// The settings the display module applies at power-on, the colours of its on-screen keyboard
// and two editor-side options. They are stored inside the project file; "Config.ini" in the
// project's "Resource" folder mirrors part of them together with three flags of the project
// itself, and "kb_color.ini" there supplies the keyboard colours for the module's
// configuration file "Config.QVL".
#include <QString>

#include <array>

#include "project/ArchiveObject.h"

// The project's own state that travels through "Config.ini" besides the module settings.
struct ProjectIniFlags {
    int addressDisplayMode = 2; // 1 Modbus holding-register form, otherwise the linear form
    int keyboardFlag = 1;
    int fontFlag = 1;
};

class CProjectConfig : public CObject {
    DECLARE_ARCHIVE_CLASS(CProjectConfig)
public:
    // The keyboard colours, in the order the module knows them.
    enum KeyboardColor {
        BK, IW,
        UA, UB, UC, UD, UE, UF, UG, UT,
        DA, DB, DC, DD, DE, DF, DG, DT,
        kKeyboardColorCount
    };

    static constexpr int kLevelMax = 63;          // backlight, screen-saver level, buzzer
    static constexpr quint32 kCrcFormatVersion = 300; // first format with CRC and header word

    CProjectConfig();

    // Every setting back to its default; the keyboard colours are left as they are.
    void SetDefaults();

    // The record inside the project file. Loading clamps the levels to kLevelMax and makes the
    // stored format version the archive's version in force; so does storing, so that the
    // records after this one are written for the version this one announces.
    void Serialize(CArchive& ar) override;
    // The record, followed by writing "Config.ini" (storing) or reading it (loading). False
    // when "Config.ini" could not be written, or exists but could not be read.
    bool Serialize(CArchive& ar, const QString& resourceFolder, ProjectIniFlags& flags);

    // "Config.ini" in the given "Resource" folder, which is created when missing. Writing
    // replaces the whole file and returns whether that worked. Reading takes the keys it knows
    // and leaves everything else as it was; it returns false only when the file exists but
    // cannot be read (a missing file is normal and changes nothing).
    bool WriteConfigIni(const QString& resourceFolder, const ProjectIniFlags& flags) const;
    bool ReadConfigIni(const QString& resourceFolder, ProjectIniFlags& flags);

    // Reads "kb_color.ini" (RRGGBB per key) from the "Resource" folder into the keyboard
    // colours. True when the file is empty or starts with the line "[KB_SKIN]"; false when it
    // is missing, unreadable or starts otherwise.
    bool ReadKeyboardColors(const QString& resourceFolder);

    // Writes "Config.QVL" into the module output folder (created when missing) for a screen of
    // the given size, with the keyboard colours when "kb_color.ini" is accepted. Returns
    // whether the file was written.
    bool WriteConfigFile(int screenWidth, int screenHeight, const QString& resourceFolder,
                         const QString& moduleOutputFolder);

    // Colours as 0x00BBGGRR; 0 until "kb_color.ini" is read; not stored.
    std::array<qint32, kKeyboardColorCount> keyboardColors{};
    QString startPage;            // file name of the page the module shows first
    qint32 baudRate = 0;          // 0 = set by the module's jumpers, else 4800 ... 115200
    qint32 buzzer = 0;            // 0..63
    qint32 backlight = 0;         // 0..63
    qint32 rtcMode = 0;           // 0 disable, 1 enable, 2 engineering mode
    qint32 screenSaverDelay = 0;  // seconds
    qint32 screenSaverLevel = 0;  // backlight in screen-saver mode, 0..63
    qint32 imageSizeOption = 0;   // disk image: 1 = 128 MByte, 2 = 256 MByte; not stored
    qint32 formatVersion = 0;     // project format version in force
    qint32 crcEnable = 0;
    // Bits 0-7 HEAD2, 8-15 HEAD1, 16-23 touch-key lock, 24-31 upside-down mounting.
    quint32 headerWord = 0;
    qint32 serialBaud = 0;        // editor's serial line: 9600 or 115200; not stored
    qint32 serialParity = 0;      // 0 none, 1 odd, 2 even; not stored
    qint32 commandPrompt = 0;     // 1: the module acknowledges commands
    qint32 slaveAddress = 0;      // Modbus slave address and device id, 1..247

    bool IsUpsideDown() const { return (headerWord >> 24) != 0; }
    bool IsTouchKeyLocked() const { return ((headerWord >> 16) & 0xFF) != 0; }
};
