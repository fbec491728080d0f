#pragma once
// One animation of a project: its frame pictures, in play order, in the folder "ANI%03d" of the
// animations folder; the build joins them into the module file "ANI%03d.bin".
#include <QString>
#include <QStringList>

#include "project/ArchiveObject.h"

struct ResourceContext;

class CAniPackage : public CObject {
    DECLARE_ARCHIVE_CLASS(CAniPackage)
    static constexpr bool kListItem = true; // its records stand in lists
public:
    // The frame count is one byte in the compiled file.
    static constexpr int kMaxFrames = 255;

    enum class CompileResult {
        Compiled,
        NoFrames,
        TooManyFrames,
        InvalidName,   // the package key or a frame name is not a plain file name
        Failed,        // a frame could not be converted or the frames could not be joined
    };

    qint32 id = 0;
    qint32 width = 0;
    qint32 height = 0;
    QStringList frames; // frame file names, no folder
    QString name;       // "ANI%03d", maybe followed by a suffix; the first six characters are the key

    // The first six characters of the name: the package's folder and compiled file.
    QString Key() const;
    // The key or the first frame name that is not a plain file name; empty when all are.
    QString FirstInvalidName() const;

    // Writes the compiled animation: the first frame as an icon file whose frame count is the
    // number of frames, then every later frame gamma-corrected and diffused, without a header.
    // Temporary frame files, named after the package and the frame's place (so that packages
    // compiled at the same time never share one), are removed whatever happens. A failed join
    // adds the target's path to `lines` (written at once when there are none).
    CompileResult Compile(const ResourceContext& context, QStringList* lines = nullptr) const;

    void Serialize(CArchive& ar) override;
};
