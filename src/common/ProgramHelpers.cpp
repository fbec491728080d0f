/*
 * Thin program-wide wrappers over the folder and code-page helpers and Qt file-name encoding, plus
 * the gamma trackbar mapping over an eleven-entry table whose position 5 holds 1.0.
 */
#include "common/ProgramHelpers.h"

#include <iterator>

#include <QFile>

#include "platform/CodePage.h"
#include "platform/Folders.h"

namespace {

constexpr float kGammaSteps[] = {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
constexpr int kGammaStepCount = int(std::size(kGammaSteps));
constexpr int kNeutralGammaPos = 5;

} // namespace

QString GetProgramFolder()
{
    return Folders::ProgramFolder();
}

bool CreateFolderPath(const QString& path)
{
    return Folders::CreateFolderPath(path);
}

QByteArray WideToAnsi(QStringView text)
{
    return CodePage::FromUnicode(text);
}

QByteArray WideToAnsiPath(const QString& path)
{
    return QFile::encodeName(path);
}

float GammaFromTrackbarPos(int position)
{
    // Any position outside 0..10 falls back to the last entry, 1.5.
    if (position < 0 || position >= kGammaStepCount)
        return kGammaSteps[kGammaStepCount - 1];
    return kGammaSteps[position];
}

int TrackbarPosFromGamma(float gamma)
{
    for (int position = 0; position < kGammaStepCount; ++position) {
        // Exact float equality: 0.8f matches position 3, but a value only close to an entry, such
        // as 0.80001f, falls through to position 5.
        if (kGammaSteps[position] == gamma)
            return position;
    }
    return kNeutralGammaPos;
}
