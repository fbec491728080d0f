/*
 * Fixed integer ids for the main window's commands, grouped by the menu or toolbar each belongs
 * to. Each is a constexpr int in namespace Command, so it can serve as a switch label or fill
 * constant tables such as kElementTools and the profile's skin checks. Commands with like names in
 * the File group and the Standard toolbar carry separate ids, for example kSave 32945 against
 * kToolSave 33014. A handler meant to answer both must therefore test both ids.
 */
#pragma once
// The numeric ids of the main window's commands, as the editor has always numbered them.
namespace Command {
// File
constexpr int kNewProject = 32791;
constexpr int kOpenProject = 32792;
constexpr int kSave = 32945;
constexpr int kSaveAs = 32793;
constexpr int kExit = 32959;
// Standard toolbar
constexpr int kToolNewProject = 33021;
constexpr int kToolOpenProject = 33013;
constexpr int kToolSave = 33014;
constexpr int kCloseProject = 33047;
constexpr int kToolProjectSetting = 33050;
constexpr int kToolFontSetting = 33059;
// View
constexpr int kViewResource = 32821;
constexpr int kViewOutput = 32777;
constexpr int kViewProperties = 32776;
constexpr int kViewStandardTools = 33056;
constexpr int kViewElementsTools = 32775;
constexpr int kViewCompileTools = 33073;
constexpr int kViewLayoutTools = 33057;
constexpr int kViewStatus = 59393;
constexpr int kAddressDisplay = 33082;
// MarkedSkinItem in Profile.cpp gives the radio mark only to these two ids. LookOfSkin counts 208
// as Fashion and 205 as Classic.
constexpr int kSkinClassic = 205;
constexpr int kSkinFashion = 208;
// Tools
constexpr int kOption = 32985;
constexpr int kProjectSetting = 33064;
constexpr int kFontSetting = 33063;
constexpr int kCompile = 33058;
constexpr int kDownloadToModule = 33062;
constexpr int kOpenOutputDirectory = 33065;
// Language and help
constexpr int kLanguageChinese = 33100;
constexpr int kLanguageEnglish = 33101;
constexpr int kAbout = 57664;
// Compile toolbar
constexpr int kBuild = 32864;
constexpr int kDownload = 32982;
// DGUS import (left and right Ctrl + T)
constexpr int kImportDgus = 32987;
// Layout toolbar
constexpr int kArrow = 32778;
constexpr int kCopy = 33051;
constexpr int kPaste = 33052;
constexpr int kAlignLeft = 32787;
constexpr int kAlignRight = 32788;
constexpr int kAlignTop = 32789;
constexpr int kAlignBottom = 32790;
constexpr int kDistributeHorizontal = 33103;
constexpr int kDistributeVertical = 33104;
constexpr int kShowElements = 33070;
constexpr int kHideElements = 33072;
constexpr int kKindFilter = 33066;
// Elements toolbar: the element tools
constexpr int kToolTouchKey = 32779;
constexpr int kToolStringVariable = 32780;
constexpr int kToolNumberVariable = 32781;
constexpr int kToolProgressBar = 32986;
constexpr int kToolBitIcon = 33044;
constexpr int kToolIndexedIcon = 32990;
constexpr int kToolTachometer = 33085;
constexpr int kToolDecimalIcon = 32991;
constexpr int kToolGraph = 32925;
constexpr int kToolBitmap = 32785;
constexpr int kToolQrCode = 33046;
constexpr int kToolStaticString = 32786;
constexpr int kToolStaticIcon = 32784;
constexpr int kToolAnimation = 32783;
constexpr int kToolRealTimeClock = 32782;
constexpr int kToolTimer = 33020;
constexpr int kToolVirtualKey = 32992;
} // namespace Command
