#pragma once
// The frames of a Tachometer: the dial picture with the pointer turned to every step of the
// value range (rotation mode), or with a growing sector of the pointer picture uncovered
// (angle-open mode). The build writes each frame as an icon picture file "DI%04d.bin"; the page
// canvas draws one frame as the element's preview.
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "pictures/Bgra32Image.h"
#include "pictures/PixelRect.h"

class QImage;
struct Rgb565Image;

// A sector of the angle-open mode: it runs clockwise from the lower angle to the upper one.
struct SectorAngles {
    double upper = 0;
    double lower = 0;
};

// The settings and angle lists of one generation or preview.
struct TachometerSweepInfo {
    static constexpr int kRotationMode = 1;
    static constexpr int kAngleOpenMode = 2;
    static constexpr int kClockwise = 3;
    static constexpr int kAnticlockwise = 4;
    static constexpr int kNormal = 16;
    static constexpr int kDarken = 17;
    static constexpr int kLighten = 18;

    int mode = kRotationMode;
    int direction = kClockwise;
    quint16 startAngle = 0; // degrees
    quint16 endAngle = 0;
    double step = 0; // degrees per step, computed with the lists
    int transparentMode = kNormal;
    quint16 stepCount = 0;
    std::vector<double> angles;        // rotation mode
    std::vector<SectorAngles> sectors; // angle-open mode
    // Rotation centres farther than this from the pointer's corner are refused: the canvas that
    // puts the centre in its middle grows with the square of the distance.
    static constexpr int kMaxCentre = 2048;
    int centreX = 0; // rotation centre in pointer pixels from its top-left corner
    int centreY = 0;
    int frameWidth = 0; // the pointer's size once the pictures are loaded
    int frameHeight = 0;
    quint32 pointerKeyColor = 0; // 0x00BBGGRR
    QString outputFolder;        // ends with "/"

    // The preview: drawn at the preview position, or, with the transparency flag, over the
    // page's background picture under the element (or its colour) in place of the dial's key
    // colour.
    int previewX = 0;
    int previewY = 0;
    bool previewTransparent = false;
    PixelRect elementRect;
    quint32 pageColor = 0;
    QString pageBackgroundPath;
    quint32 dialKeyColor = 0;
};

// The transparent mode of a "Transparent Mode" text: 17 "Darken", 18 "Lighten", else 16.
int TachometerTransparentMode(const QString& format);

// The next generated icon id for a frame; -1 when none may be written.
using FrameIdSource = std::function<int()>;

class CTachometerMaker {
public:
    CTachometerMaker();

    // The rotation angles and the sectors of the settings' mode, direction, angles and step
    // count; a step count of 0 gives empty lists.
    static void BuildSweepAngles(TachometerSweepInfo& info);
    static void BuildSectorAngles(TachometerSweepInfo& info);

    // Writes every frame into the output folder, numbered by the id source: the first frame's
    // id, or -1 when none was written (a picture missing or unreadable, pictures of different
    // sizes, an empty list, or the first id refused). Generation stops at a refused id.
    int GenerateFrames(TachometerSweepInfo& info, const QString& dialPath, const QString& pointerPath,
                       const FrameIdSource& nextId);
    // The same for a transparent Tachometer: pixel words equal to the dial's key word take the
    // page background under the element (a headerless screen-sized picture), or the page colour
    // where there is none.
    int GenerateFramesOnBackground(TachometerSweepInfo& info, const QString& dialPath, const QString& pointerPath,
                                   const PixelRect& elementRect, const Rgb565Image* background,
                                   quint32 pageColor, quint32 dialKeyColor, const FrameIdSource& nextId);
    // Draws the frame of the index (the last frame for an index past the list) into the target:
    // the index drawn, or -1 when nothing was (an index above 359, an empty path, a picture that
    // cannot be read).
    int DrawPreview(QImage* target, TachometerSweepInfo& info, int index, const QString& dialPath,
                    const QString& pointerPath);

    // ---- the steps, for tests ----
    // The pointer on a canvas filled with the key colour (fourth byte 255), its rotation centre
    // on the canvas centre; a copy of the pointer when the centre is its own centre.
    static Bgra32Image CenterOnRotationPoint(const Bgra32Image& pointer, int centreX, int centreY, quint32 keyColor);
    // Turns the source by the angle (whole degrees, clockwise on screen) into the window of the
    // destination whose column 0 and stored row 0 are the given canvas column and row; window
    // pixels whose source position lies outside the source keep their value.
    void RotateBilinear(Bgra32Image& window, int windowColumn, int windowRow, const Bgra32Image& source,
                        double angle) const;
    // Layer over picture: mode 16 replaces every pixel but the key colour (and the key with each
    // non-zero channel one lower), 17 takes the smaller channel, 18 the larger. With
    // `maskedOnly` only layer pixels whose fourth byte is 0 count. Nothing for other sizes.
    static void BlendLayerBgra32(Bgra32Image& picture, const Bgra32Image& layer, quint32 keyColor, int mode,
                                 bool maskedOnly = false);
    // The polar angle of a point in whole degrees, clockwise from 12 o'clock (dx right, dy up);
    // 0 at the centre.
    static int PolarAngle(double dx, double dy);
    // The module pixel words of a picture, top row first.
    static std::vector<std::uint16_t> Bgra32ToModulePixels(const Bgra32Image& image);
    // Writes "DI%04d.bin": width and height big-endian, 0, 1, then the pixel words.
    static bool WriteFrameFile(const QString& folder, int id, int width, int height,
                               const std::vector<std::uint16_t>& words);

private:
    using FrameFinish = std::function<void(std::vector<std::uint16_t>&)>;

    bool Prepare(TachometerSweepInfo& info, const QString& dialPath, const QString& pointerPath);
    int FrameCount() const;
    void RenderFrame(int index, Bgra32Image& frame);
    int WriteFrames(const FrameIdSource& nextId, const FrameFinish& finish);

    std::array<double, 361> m_radians{};
    TachometerSweepInfo m_info;
    Bgra32Image m_dial;
    Bgra32Image m_canvas;
    int m_windowColumn = 0;
    int m_windowRow = 0;
    std::vector<std::int16_t> m_windowAngles; // angle-open mode: each window pixel's polar angle
};
