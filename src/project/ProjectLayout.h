#pragma once
// The folders of a project, relative to its root; the working copy, the project folder and its
// backup share this layout. Every path ends with "/".
#include <QString>

namespace ProjectLayout {
inline const QString kResource = QStringLiteral("Resource/"); // "Config.ini", "kb_color.ini"
inline const QString kPages = QStringLiteral("Resource/Pages/");
inline const QString kIcons = QStringLiteral("Resource/Icons/");
inline const QString kBackgrounds = QStringLiteral("Resource/Background Images/");
inline const QString kAnimations = QStringLiteral("Resource/Animations/");
inline const QString kAnimationTemp = QStringLiteral("Resource/Animation_temp/");
inline const QString kFonts = QStringLiteral("Resource/Font/");
inline const QString kUsrBins = QStringLiteral("Resource/USRBIN/");
inline const QString kWaves = QStringLiteral("Resource/Wave/");
inline const QString kOutput = QStringLiteral("Output/");
inline const QString kModuleOutput = QStringLiteral("Output/QPNL/");
inline const QString kFontOutput = QStringLiteral("Output/Font/");
inline const QString kImageOutput = QStringLiteral("Output/IMG/");
} // namespace ProjectLayout
