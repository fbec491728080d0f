#pragma once
// The work folder that the extraction library writes and the DGUS import reads: its folder and
// file names, relative to the work folder (which ends with "/"). Constants only, so that the
// library can include it.

namespace WorkFolderLayout {

// The work folder's name inside the output folder the user chooses.
inline constexpr char kWorkFolderName[] = "TMP";

// Project-level lists.
inline constexpr char kBkgFolder[] = "BKG";
inline constexpr char kBkgCsv[] = "bkg.csv";
inline constexpr char kIconFolder[] = "ICON";
inline constexpr char kIconCsv[] = "icon.csv";
inline constexpr char kVp16Csv[] = "vp16.csv";
inline constexpr char kVpStrCsv[] = "vpSTR.csv";
inline constexpr char kExtractLog[] = "extract.log";

// The three top folders of the per-page files.
inline constexpr char kTouchFolder[] = "TPK";
inline constexpr char kVariableFolder[] = "VAR";
inline constexpr char kVirtualKeyFolder[] = "VPK";

// Per-page folders ("<kind folder>/<page>.csv").
inline constexpr char kTpkStandard[] = "TPK/STANDARD";
inline constexpr char kTpkReturn[] = "TPK/RETURN";
inline constexpr char kTpkText[] = "TPK/TEXT";
inline constexpr char kTpkVar[] = "TPK/VAR";
inline constexpr char kTpkInc[] = "TPK/INC";
inline constexpr char kTpkPip[] = "TPK/PIP";
inline constexpr char kTpkRtc[] = "TPK/RTC";
inline constexpr char kVarIcon[] = "VAR/ICON";
inline constexpr char kVarAniIcon[] = "VAR/ANI_ICON";
inline constexpr char kVarBit[] = "VAR/BIT";
inline constexpr char kVarAniImage[] = "VAR/ANI_IMAGE";
inline constexpr char kVarGraphic[] = "VAR/GRAPHIC";
inline constexpr char kVarQr[] = "VAR/QR";
inline constexpr char kVarDigRtc[] = "VAR/DIG_RTC";
inline constexpr char kVarText[] = "VAR/TEXT";
inline constexpr char kVarData[] = "VAR/DATA";
inline constexpr char kVarWordArt[] = "VAR/WORDART";
inline constexpr char kVarSlider[] = "VAR/SLIDER";
inline constexpr char kVpkPip[] = "VPK/PIP";
inline constexpr char kVpkStandard[] = "VPK/STANDARD";
inline constexpr char kVpkText[] = "VPK/TEXT";
inline constexpr char kVpkRtc[] = "VPK/RTC";

} // namespace WorkFolderLayout
