#pragma once
// The editor's own settings kept across runs in "data.bin": the build and download options, the
// picture gammas and the UI language. The file is 312 bytes, little-endian: magic 0xA111A111,
// size 312, ten 4-byte fields (offsets 8 to 47) and zeroed reserved bytes.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct EditorState {
    static constexpr quint32 kMagic = 0xA111A111;
    static constexpr int kFileSize = 312;

    qint32 saveBeforeCompile = 1;     // "Save The Project Before Compilation"
    qint32 saveWithoutAsking = 0;     // remembered answer of the build's save prompt
    qint32 outputDiskImage = 0;       // "Output Project Image File (256M byte Image)"
    qint32 openOutputFolder = 1;      // "Open Output Folder After Compilation"
    qint32 buildBeforeDownload = 1;   // "Compile Project Before Download"
    float gammaRed = 1.0f;
    float gammaGreen = 1.0f;
    float gammaBlue = 1.0f;
    qint32 language = 1;              // 0 English, 1 Chinese
    qint32 keepOrphanBackgrounds = 1; // "Compile Orphan Background Images"

    // The file image of these settings (reserved bytes zero).
    QByteArray ToBytes() const;
    // Lays `bytes` (at most 312 of them) over the defaults. A wrong magic gives the defaults; the
    // size field is not checked. A gamma that is not a positive finite number becomes 1.0.
    static EditorState FromBytes(const QByteArray& bytes);

    // Reads the file; a missing or unreadable file gives the defaults.
    static EditorState Load(const QString& path);
    // Writes the file through a temporary file and a rename; false when that fails.
    bool Save(const QString& path) const;

    bool operator==(const EditorState&) const = default;
};

// "data.bin" in the user's config folder.
QString EditorStatePath();
