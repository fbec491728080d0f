/*
 * Validates and compiles one animation package. Names are checked as single path components before
 * any path is built from them. Each frame is converted into its own temporary file in the
 * animation temporary folder, and the temporary files are joined into the package's .bin in the
 * output folder. The first frame goes through the icon writer, which stores the frame count; later
 * frames go through a gamma converter built from the context's three channel values.
 */
#include "project/AniPackage.h"

#include <QFile>

#include "common/OutputLog.h"
#include "pictures/FrameMerge.h"
#include "pictures/GammaConverter.h"
#include "pictures/IconWriter.h"
#include "platform/Folders.h"
#include "platform/PathComponent.h"
#include "project/Archive.h"
#include "project/ResourceContext.h"

namespace {

constexpr int kKeyLength = 6;
const QString kTemporaryPrefix = QStringLiteral("ANI_TEMP_");

void RemoveFiles(const QStringList& paths)
{
    for (const QString& path : paths)
        QFile::remove(path);
}

} // namespace

QString CAniPackage::Key() const
{
    // For "ANI007_walk" the key is "ANI007".
    return name.left(kKeyLength);
}

QString CAniPackage::FirstInvalidName() const
{
    if (!IsSinglePathComponent(Key()))
        return Key();
    for (const QString& frame : frames) {
        if (!IsSinglePathComponent(frame))
            return frame;
    }
    return QString();
}

CAniPackage::CompileResult CAniPackage::Compile(const ResourceContext& context, QStringList* lines) const
{
    if (frames.isEmpty())
        return CompileResult::NoFrames;
    if (frames.size() > kMaxFrames)
        return CompileResult::TooManyFrames;
    if (!FirstInvalidName().isEmpty())
        return CompileResult::InvalidName;

    const QString folder = PathInFolder(context.animationsFolder, Key());
    // The earlier check keeps the count at 255 or less, so it fits this byte.
    const auto frameCount = std::uint8_t(frames.size());
    CGammaConverter converter(context.gammaRed, context.gammaGreen, context.gammaBlue);

    // Each frame into its temporary file: the first with the header, the others dithered.
    QStringList temporaries;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const QString source = PathInFolder(folder, frames[i]);
        // Frame 3 of ANI007 becomes "ANI_TEMP_ANI007_3".
        const QString temporary =
            PathInFolder(context.animationTempFolder,
                         kTemporaryPrefix + Key() + QLatin1Char('_') + QString::number(i));
        const bool converted = i == 0
            ? WriteIconBin(source, temporary, frameCount, context.iconsFolder) != 0
            : converter.WriteBackgroundBin(source, temporary) != 0;
        if (!converted) {
            // The failing frame has not been added to the list yet, so only the earlier temporary
            // files are removed here.
            RemoveFiles(temporaries);
            return CompileResult::Failed;
        }
        temporaries << temporary;
    }

    const QString target = PathInFolder(context.outputFolder, Key() + QStringLiteral(".bin"));
    if (MergeAndRemoveFiles(target, temporaries) != 0) {
        if (lines)
            *lines << target;
        else
            WriteOutputLine(target);
        RemoveFiles(temporaries);
        return CompileResult::Failed;
    }
    return CompileResult::Compiled;
}

void CAniPackage::Serialize(CArchive& ar)
{
    // The fields are stored in this order, and the record layout depends on it.
    ar.Io(id);
    ar.Io(width);
    ar.Io(height);
    ar.Io(name);
    ar.IoStringArray(frames);
}
