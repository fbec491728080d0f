#include "editor/PreviewRoutines.h"

PreviewResult DrawPictureFile(QImage&, const QString&, int)
{
    return PreviewResult::NotBuilt;
}

PreviewResult DrawProgressBarPreview(QImage&, const QRect&, const ProgressBarRecord&)
{
    return PreviewResult::NotBuilt;
}

PreviewResult DrawTachometerDial(QImage&, const TachometerRecord&, int, const QString&, const QString&)
{
    return PreviewResult::NotBuilt;
}
