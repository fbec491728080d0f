/*
 * Adapts the picture code's drawing calls to PreviewResult. A success maps to Drawn and anything
 * else maps to Missing; none of these routines returns NotBuilt.
 */
#include "editor/PreviewRoutines.h"

PreviewResult DrawPictureFile(QImage& target, const QString& path, int x)
{
    return DrawImageFile(&target, path, x) ? PreviewResult::Drawn : PreviewResult::Missing;
}

PreviewResult DrawProgressBarPreview(QImage& target, const QRect& area, const DrawProgressBarRecord& record)
{
    // QRect's right() and bottom() are inclusive while the passed edges are one past them. For
    // example, a 10-wide area at left 0 has right() 9 and passes 10.
    return DrawProgressBar(&target, record, area.left(), area.top(), area.right() + 1, area.bottom() + 1)
        ? PreviewResult::Drawn
        : PreviewResult::Missing;
}

PreviewResult DrawTachometerDial(QImage& target, TachometerSweepInfo& settings, int sweepIndex,
                                 const QString& dialPath, const QString& pointerPath)
{
    CTachometerMaker maker;
    // Any negative result from DrawPreview counts as Missing, and zero or more counts as Drawn.
    return maker.DrawPreview(&target, settings, sweepIndex, dialPath, pointerPath) >= 0 ? PreviewResult::Drawn
                                                                                       : PreviewResult::Missing;
}
