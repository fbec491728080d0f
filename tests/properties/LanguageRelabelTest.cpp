// The language switch over the property grids: every grid's labels, kind name and fixed option
// lists in English and Chinese, written out here text by text; what the switch leaves alone; and
// the shown grid reloaded in the new language while the elements keep their stored words.
#include "IconSheetFixture.h"

#include <map>
#include <optional>

#include "properties/KeyFunction.h"
#include "properties/PaneGrids.h"
#include "properties/TransparencyRows.h"

namespace {

// A text in both languages.
struct Text {
    const char* en;
    const char* zh;
    // Any language other than English picks the Chinese text.
    QString In(int language) const { return QString::fromUtf8(language == kLanguageEnglish ? en : zh); }
};
constexpr Text Same(const char* both) { return Text{both, both}; }
using Texts = std::vector<Text>;

QStringList In(const Texts& texts, int language)
{
    QStringList list;
    for (const Text& t : texts)
        list.push_back(t.In(language));
    return list;
}

// a is taken by value, so the lists it is built from stay as they are.
Texts Joined(Texts a, const Texts& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- the option lists ----
const Texts kYesNo{{"True", "是"}, {"False", "否"}};
// True, False and then True(Auto), in that order.
const Texts kYesNoAuto = Joined(kYesNo, {{"True(Auto)", "自动"}});
const Texts kAlign{{"Left", "左对齐"}, {"Right", "右对齐"}, {"Center", "居中对齐"}};
const Texts kSixAligns = Joined(kAlign, {{"Multi-Line Left", "多行左对齐"},
                                         {"Multi-Line Right", "多行右对齐"},
                                         {"Multi-Line Center", "多行居中对齐"}});
const Texts kPixels{{"1 Pixel", "1 像素"}, {"2 Pixel", "2 像素"}, {"3 Pixel", "3 像素"}, {"4 Pixel", "4 像素"}};
// The first five entries are the list offered when the project does not allow all keyboards; all
// fifteen otherwise.
const Texts kKeyboards{{"None", "无"},
                       {"PIP Menu", "PIP菜单"},
                       {"PIP Keyboard", "PIP键盘"},
                       {"PIP Number Keyboard", "PIP数字键盘"},
                       {"PIP RTC", "PIP时钟设定"},
                       {"Keyboard Number", "数字键盘"},
                       {"Keyboard Password", "密码键盘"},
                       {"Keyboard English", "英文键盘"},
                       {"Keyboard Chinese", "中文键盘"},
                       {"Adjust Backlight", "背光设定"},
                       {"Adjust RTC", "日期时钟设定"},
                       {"Slider Single", "单杆数值输入"},
                       {"Slider Dual", "双杆数值输入"},
                       {"Listing", "列表显示"},
                       {"Listing with slider button", "可滑动列表显示"}};
const Texts kOperations{{"None", "无"},
                        Same("VP := Value"),
                        Same("VP := VP + Value"),
                        Same("VP := VP - Value"),
                        Same("VP := VP * Value"),
                        Same("VP := VP / Value"),
                        Same("*VP := *VP XOR Value"),
                        Same("VP := VP + Value, Loop"),
                        Same("VP := VP - Value, Loop"),
                        Same("Byte0(VP) := Byte0(Value)"),
                        Same("Byte1(VP) := Byte0(Value)"),
                        Same("Byte2(VP) := Byte0(Value)"),
                        Same("Byte3(VP) := Byte0(Value)"),
                        Same("bit0(VP) := LSB(Value)"),
                        Same("bit1(VP) := LSB(Value)"),
                        Same("bit2(VP) := LSB(Value)"),
                        Same("bit3(VP) := LSB(Value)"),
                        Same("bit4(VP) := LSB(Value)"),
                        Same("bit5(VP) := LSB(Value)"),
                        Same("bit6(VP) := LSB(Value)"),
                        Same("bit7(VP) := LSB(Value)"),
                        Same("BUFF := VP"),
                        Same("VP := BUFF")};
const Texts kKeys{{"None", "无"},
                  Same("Buf := Con(Buff,Cap/Nom(Byte0/Byte1))"),
                  {"VP := Concatenate(VP,Value)", "VP := 连接(VP,Value)"},
                  {"VP := DelLastChar(VP)", "VP := 删除尾字符(VP)"},
                  Same("*VP := Value,Enter"),
                  Same("CapLock"),
                  {"Move Cursor Left", "光标左移"},
                  {"Move Cursor Right", "光标右移"},
                  Same("Esc"),
                  Same("Enter")};
const Texts kIntegerDigits{{"Auto", "自动"}, Same("1"), Same("2"), Same("3"), Same("4"),
                           Same("5"),        Same("6"), Same("7"), Same("8"), Same("9")};
const Texts kKeyCompileAs{{"Auto", "自动"}, Same("N16"), Same("N32"), Same("STR")};

// ---- the grids ----
struct RowCase {
    // The row's position in its group; a case may list only some rows of a group.
    int index;
    Text label;
    // Compared only when non-empty, so rows whose lists come from the project are not checked
    // here.
    Texts options{}; // a rebuilt list, in order; empty for a row without one
};
struct GroupCase {
    Text label;
    std::vector<RowCase> rows;
};
struct GridCase {
    const char* what;
    int grid;
    // Compared against row 0 of group 0 only when set.
    std::optional<Text> name; // the Name value; none where the loader or the page gives it
    std::vector<GroupCase> groups;
};

// "ID", "X" and "Y" read as built.
GroupCase General()
{
    return {{"General", "一般"},
            {{0, {"Name", "名称"}}, {1, Same("ID")}, {2, Same("X")}, {3, Same("Y")},
             {4, {"Width", "宽度"}}, {5, {"Height", "高度"}}}};
}

const RowCase kFont{0, {"Font", "字体"}};
const RowCase kFontColour{1, {"Font Color", "字体颜色"}};
const RowCase kBackgroundColour{2, {"Background Color", "背景颜色"}};
const RowCase kTransparentYesNo{3, {"Transparent", "透明"}, kYesNo};
const RowCase kMask{4, {"Mask", "掩码"}};
const GroupCase kFontStyle{{"Style", "风格"}, {kFont, kFontColour, kBackgroundColour, kTransparentYesNo}};
const GroupCase kFontStyleWithMask{{"Style", "风格"}, {kFont, kFontColour, kBackgroundColour, kTransparentYesNo, kMask}};
const GroupCase kPreview{{"Character Preview", "预览字符"}, {{0, {"Character", "字符"}}}};
const Text kStyle{"Style", "风格"};
const Text kFormat{"Format", "格式"};
const Text kContent{"Content", "内容"};
const Text kVpResource{"VP Resource", "VP类型"};
const Text kVpAddress{"VP Address", "VP地址"};
const Text kTransparent{"Transparent", "透明"};
const Text kTransparentColour{"Transparent Color", "透明色"};
const Text kMinValue{"Min Value", "最小值"};
const Text kMaxValue{"Max Value", "最大值"};
const Text kAlignLabel{"Align", "对齐方式"};
const Text kIntegerDigitsLabel{"Integer Digits", "整数位数"};
const Text kDecimalDigitsLabel{"Decimal Digits", "小数位数"};
const Text kCompileAsLabel{"Compile As", "编译为"};

// The same three Call rows and lists serve both the Touch Key and the Virtual Key grids.
GroupCase KeyCall()
{
    return {{"Call", "呼叫"},
            {{0, {"Call Keyboard", "键盘(菜单)"}, kKeyboards},
             {1, {"Call Operation", "运算操作"}, kOperations},
             {2, {"Call Key", "按键"}, kKeys}}};
}

GroupCase KeyContent()
{
    return {kContent, {{0, kVpAddress}, {1, kCompileAsLabel, kKeyCompileAs}, {2, {"Data Type", "数据类型"}}}};
}

// The 21 grids the switch relabels; the DrawPad grid is not among them and is tested apart. The
// Tachometer's "Icon " and "Transparent Color " end in a space, which keeps them apart from "Icon"
// and "Transparent Color" in the same grid for the uniqueness test below.
std::vector<GridCase> RelabelledGrids()
{
    return {
        {"Page", PaneGrid::kPage, std::nullopt,
         {{{"General", "一般"}, {{0, {"Name", "名称"}}, {1, Same("ID")}, {2, {"Width", "宽度"}}, {3, {"Height", "高度"}}}},
          {kStyle, {{0, {"Color", "颜色"}}, {1, {"Background Image", "背景图"}}}},
          {{"Auto Jump", "自动跳转"}, {{0, {"Target", "目标"}}, {1, {"Delay(sec)", "延时(秒)"}}}}}},
        {"Pop Window", PaneGrid::kPopWindow, Text{"PIP Window", "自定义窗口"},
         {General(),
          {{"Setting", "设置"},
           {{0, {"X Pop Position", "页面X坐标"}},
            {1, {"Y Pop Position", "页面Y坐标"}},
            {2, {"Pop Area Of Page", "目标页面"}}}}}},
        {"Touch Key", PaneGrid::kTouchKey, std::nullopt,
         {General(),
          {{"Visual Effect", "视觉效果"},
           {{0, {"On Press Down", "按下效果"},
             {{"None", "无"}, {"Inverse Color", "反色"}, {"Show Icon", "显示图标"},
              {"Show Cropped BgImg", "显示背景图剪切区域"}}},
            {1, {"Icon/BgImg", "图标/背景图"}}}},
          {{"Target", "目标"}, {{0, {"Target Page", "目标页面"}}}},
          KeyCall(),
          KeyContent(),
          {{"Return", "返回"}, {{0, {"Return Value", "返回值"}}}}}},
        {"String Variable", PaneGrid::kStringVariable, Text{"String Variable", "字符串"},
         {General(),
          kFontStyleWithMask,
          {kFormat,
           {{0, kAlignLabel, kSixAligns},
            {1, {"Char Spacing", "字符间距"}, {{"Default", "默认"}, {"Shrink", "收缩"}}}}},
          {kContent, {{0, kVpResource}, {1, kVpAddress}, {2, {"Length", "长度"}}}},
          kPreview}},
        {"Number Variable", PaneGrid::kNumberVariable, Text{"Number Variable", "数字"},
         {General(),
          kFontStyleWithMask,
          {kFormat, {{0, kAlignLabel, kAlign}, {1, kIntegerDigitsLabel, kIntegerDigits}, {2, kDecimalDigitsLabel}}},
          {kContent, {{0, kVpResource}, {1, kVpAddress}}},
          {{"Advance", "高级"},
           {{0, kCompileAsLabel, {{"Auto", "自动"}, Same("N16"), Same("N32")}},
            {1, {"Data Type", "数据类型"}, {{"Signed", "有符号整型"}, {"Unsigned", "无符号整型"}, {"Float", "浮点型"}}}}},
          kPreview}},
        {"Progress Bar", PaneGrid::kProgressBar, Text{"Progress Bar", "进度条"},
         {General(),
          {kStyle,
           {{0, {"Mode", "模式"}, {{"Color Mode", "颜色模式"}, {"Icon Mode", "图标模式"}}},
            {1, {"Direction", "方向"},
             {{"L->R", "从左到右"}, {"R->L", "从右到左"}, {"Up->Dn", "从上到下"}, {"Dn->Up", "从下到上"}}},
            {2, {"Forecolor1", "前景色1"}},
            {3, {"Forecolor2", "前景色2"}},
            {4, {"Gap Color", "间隔颜色"}},
            {5, {"Gap Width", "间隔宽度"}},
            {6, {"Step Width", "步进宽度"}}}},
          {kContent,
           {{0, kVpResource}, {1, kVpAddress}, {2, {"Icon", "图标"}}, {3, kMinValue}, {4, kMaxValue}}},
          kPreview}},
        {"Bit Icon", PaneGrid::kBitIcon, Text{"Bit Icon", "位变量图标"},
         {General(),
          {kStyle, {{0, kTransparent, kYesNoAuto}, {1, kTransparentColour}}},
          {kContent,
           {{0, kVpResource}, {1, kVpAddress}, {2, {"Bit Position", "Bit控制位"}}, {3, {"ICON_1", "图标_1"}},
            {4, {"ICON_0", "图标_0"}}}},
          kPreview}},
        {"Indexed Icon", PaneGrid::kIndexedIcon, Text{"Indexed Icon", "变量图标"},
         {General(),
          {kStyle, {{0, kTransparent, kYesNoAuto}, {1, kTransparentColour}}},
          {kContent,
           {{0, kVpResource}, {1, kVpAddress}, {2, {"First Icon", "首图标"}}, {3, kMinValue}, {4, kMaxValue}}},
          kPreview}},
        {"Tachometer", PaneGrid::kTachometer, Text{"Tachometer", "表盘"},
         {General(),
          {{"Background", "背景"}, {{0, {"Icon ", "图标 "}}, {1, kTransparent, kYesNoAuto}, {2, kTransparentColour}}},
          {{"Foreground", "前景"},
           {{0, {"Icon", "图标"}},
            {1, {"Transparent Mode", "透明模式"}, {{"Normal", "正常"}, {"Lighten", "变亮"}, {"Darken", "变暗"}}},
            {2, {"Transparent Color ", "透明色 "}}}},
          {{"Rotation Mode", "旋转模式"},
           {{0, {"Mode", "模式"}, {{"Rotation Mode", "旋转模式"}, {"Angle Open Mode", "开口模式"}}},
            {1, {"Direction", "方向"}, {{"Clockwise", "顺时针"}, {"Anticlockwise", "逆时针"}}},
            {2, {"Start Angle", "起始角度"}},
            {3, {"End Angle", "结束角度"}}}},
          {{"Rotation Center", "旋转中心"},
           {{0, {"Rotation Center Point", "旋转中心点"}, {{"Icon Center", "图标中心"}, {"Manual", "手动设置"}}},
            {1, {"X Coordinate", "X坐标"}},
            {2, {"Y Coordinate", "Y坐标"}}}},
          {kContent, {{0, kVpResource}, {1, kVpAddress}, {2, kMinValue}, {3, kMaxValue}}},
          kPreview}},
        {"Decimal Icon", PaneGrid::kDecimalIcon, Text{"Decimal Icon", "十进位图标"},
         {General(),
          {kStyle, {{0, kTransparent, kYesNo}, {1, kTransparentColour}}},
          {kFormat, {{0, kAlignLabel, kAlign}, {1, kIntegerDigitsLabel, kIntegerDigits}, {2, kDecimalDigitsLabel}}},
          {kContent, {{0, kVpResource}, {1, kVpAddress}, {2, {"First Icon", "首图标"}}}},
          {{"Advance", "高级"},
           {{0, kCompileAsLabel, {{"Auto", "自动"}, Same("I16"), Same("I32")}},
            {1, {"Location Pointer", "位置指针"}}}},
          kPreview}},
        {"Graph", PaneGrid::kGraph, Text{"Graph", "曲线"},
         {General(),
          {kStyle, {{0, {"Foreground Color", "前景色"}}}},
          {kFormat, {{0, {"Dot Width", "点宽"}, kPixels}, {1, {"Dot Height", "点高"}, kPixels}}},
          {kContent, {{0, {"VP Graph", "曲线VP"}}, {1, kMinValue}, {2, kMaxValue}}}}},
        {"Bitmap", PaneGrid::kBitmap, Text{"Bitmap", "位图"},
         {General(),
          {kStyle,
           {{0, {"Foreground Color(1)", "前景色(1)"}},
            {1, {"Background Color(0)", "背景色(0)"}},
            {2, {"Show Type", "显示类型"},
             {{"Show All", "显示全部"}, {"Foreground Color(1)", "前景色(1)"}, {"Background Color(0)", "背景色(0)"}}}}},
          {kContent, {{0, {"VP Bitmap", "位图VP"}}}}}},
        {"QR Code", PaneGrid::kQrCode, Text{"QR Code", "二维码"},
         {General(),
          {kStyle, {{0, {"Scale", "比例"}}}},
          {kFormat,
           {{0, {"Size", "大小"},
             {{"29x29 (53 Byte)", "29x29 (53 字节)"},
              {"37x37 (106 Byte)", "37x37 (106 字节)"},
              {"45x45 (154 Byte)", "45x45 (154 字节)"},
              {"73x73 (458 Byte)", "73x73 (458 字节)"},
              {"109x109 (1091 Byte)", "109x109 (1091 字节)"}}}}},
          {kContent, {{0, kVpResource}, {1, kVpAddress}}},
          kPreview}},
        {"Static String", PaneGrid::kStaticString, Text{"Static String", "静态字符串"},
         {General(),
          kFontStyle,
          {kFormat, {{0, kAlignLabel, kAlign}}},
          {kContent, {{0, {"Static Text", "静态文本"}}}}}},
        {"Static Icon", PaneGrid::kStaticIcon, Text{"Static Icon", "静态图标"},
         {General(),
          {kStyle, {{0, kTransparent, kYesNoAuto}, {1, kTransparentColour}}},
          {kContent, {{0, {"Icon", "图标"}}}}}},
        {"Animation", PaneGrid::kAnimation, Text{"Animation", "动画"},
         {General(),
          {kStyle, {{0, kTransparent, kYesNo}, {1, kTransparentColour}}},
          {kFormat, {{0, {"Loop-Play", "循环播放"}, kYesNo}, {1, {"Play Speed", "播放速度"}}}},
          {kContent, {{0, {"Animation", "动画"}}}}}},
        {"Real Time Clock", PaneGrid::kRealTimeClock, Text{"Real Time Clock", "日期时钟"},
         {General(),
          kFontStyle,
          {kFormat,
           {{0, {"Date/Time Format", "日期/时间格式"},
             {{"HH:mm:ss", "时:分:秒"},
              {"YYYY-MM-dd", "年-月-日"},
              {"YYYY-MM-dd HH:mm:ss", "年-月-日 时:分:秒"},
              {"W YYYY-MM-dd", "星期 年-月-日"},
              {"W YYYY-MM-dd HH:mm:ss", "星期 年-月-日 时:分:秒"},
              {"YYYY", "年"},
              {"MM", "月"},
              {"DD", "日"},
              {"HH", "时"},
              {"mm", "分"},
              {"ss", "秒"}}}}}}},
        {"Timer", PaneGrid::kTimer, Text{"Timer", "计时器"},
         {General(),
          kFontStyle,
          {kFormat,
           {{0, kAlignLabel, kAlign},
            {1, {"Time Format", "时间格式"}, {{"HH:mm:ss", "时:分:秒"}, {"mm:ss", "分:秒"}, {"ss", "秒"}}}}},
          {kContent, {{0, {"Timer", "计时器"}}}}}},
        {"Virtual Key", PaneGrid::kVirtualKey, Text{"Virtual Key", "虚拟键"},
         {General(),
          {{"Condition", "条件"}, {{0, {"Monitor-VP", "监视器VP"}}, {1, {"Monitor-Value", "监视值"}}}},
          {{"Target", "目标"}, {{0, {"Target Page", "目标页面"}}}},
          KeyCall(),
          KeyContent()}},
        {"Pop Title", PaneGrid::kPopTitle, Text{"PIP Title", "自定义标题"},
         {General(), kFontStyleWithMask, {kFormat, {{0, kAlignLabel, kAlign}}}, kPreview}},
        {"PIP Number Title", PaneGrid::kPipNumberTitle, Text{"PIP Number Title", "自定义数字标题"},
         {General(),
          kFontStyle,
          {kFormat, {{0, kAlignLabel, kAlign}, {1, kIntegerDigitsLabel, kIntegerDigits}, {2, kDecimalDigitsLabel}}}}},
    };
}

// An ASSERT here ends only this call, so a grid with the wrong group count still lets the other
// grids be checked.
void ExpectGrid(const PropertiesPane& pane, const GridCase& c, int language)
{
    SCOPED_TRACE(c.what);
    const PropGrid& grid = *pane.grid(c.grid);
    ASSERT_EQ(grid.groupCount(), int(c.groups.size()));
    for (size_t gi = 0; gi < c.groups.size(); ++gi) {
        const PropItem* group = grid.group(int(gi));
        EXPECT_EQ(group->name(), c.groups[gi].label.In(language)) << "group " << gi;
        for (const RowCase& r : c.groups[gi].rows) {
            // Rows are looked up by position, so a relabel that reorders rows fails on the label
            // even if all texts exist.
            const PropItem* row = group->sub(r.index);
            ASSERT_NE(row, nullptr) << "group " << gi << " row " << r.index;
            EXPECT_EQ(row->name(), r.label.In(language)) << "group " << gi << " row " << r.index;
            if (!r.options.empty()) {
                EXPECT_EQ(row->options(), In(r.options, language)) << "group " << gi << " row " << r.index;
            }
        }
    }
    if (c.name) {
        EXPECT_EQ(grid.group(0)->sub(0)->text(), c.name->In(language));
    }
}

// What a grid shows: labels, options and values of every row, groups within groups included.
struct RowLook {
    bool group = false;
    QString name, text;
    QStringList options;
    bool operator==(const RowLook&) const = default;
};
using GridLook = std::vector<RowLook>;

// Walks depth first, parent before children, so nested groups such as Attributes take part in
// comparisons.
void Collect(const PropItem& item, GridLook& look)
{
    // A group has no value, so its text is left empty and only its name and options count.
    look.push_back({item.isGroup(), item.name(), item.isGroup() ? QString() : item.text(), item.options()});
    for (int i = 0; i < item.subCount(); ++i)
        Collect(*item.sub(i), look);
}

GridLook LookOf(const PropGrid& grid)
{
    GridLook look;
    for (int g = 0; g < grid.groupCount(); ++g)
        Collect(*grid.group(g), look);
    return look;
}

std::map<int, GridLook> LooksOf(const PropertiesPane& pane)
{
    std::map<int, GridLook> looks;
    // Every grid index from 1 up to, but not including, kCount.
    for (int index = 1; index < PaneGrid::kCount; ++index)
        looks[index] = LookOf(*pane.grid(index));
    return looks;
}

class LanguageRelabelTest : public PaneFixture {};

TEST_F(LanguageRelabelTest, EveryGridTakesItsTextsInTheLanguage)
{
    const std::vector<GridCase> grids = RelabelledGrids();
    ASSERT_EQ(grids.size(), 21u);
    // Chinese comes first, so the English check runs after a real switch rather than on the labels
    // as built.
    for (int language : {kLanguageChinese, kLanguageEnglish}) {
        SCOPED_TRACE(language == kLanguageEnglish ? "English" : "Chinese");
        LanguageScope scope(language);
        pane.Relabel();
        for (const GridCase& c : grids)
            ExpectGrid(pane, c, language);
    }
}

TEST_F(LanguageRelabelTest, TheDrawPadGridStaysAsBuilt)
{
    const GridLook built = LookOf(*pane.grid(PaneGrid::kDrawPad));
    LanguageScope chinese(kLanguageChinese);
    pane.Relabel();
    EXPECT_EQ(LookOf(*pane.grid(PaneGrid::kDrawPad)), built);
    EXPECT_EQ(pane.grid(PaneGrid::kDrawPad)->group(0)->name(), "General");
}

TEST_F(LanguageRelabelTest, LabelsAreUniqueAndAutoIsOfferedOnce)
{
    for (int language : {kLanguageEnglish, kLanguageChinese}) {
        LanguageScope scope(language);
        pane.Relabel();
        for (int index = 1; index < PaneGrid::kCount; ++index) {
            QStringList labels;
            for (const RowLook& row : LookOf(*pane.grid(index))) {
                if (row.group)
                    continue;
                const std::string where = std::to_string(index) + " " + row.name.toStdString();
                EXPECT_FALSE(labels.contains(row.name)) << where;
                labels.push_back(row.name);
                // "自动" is the Chinese text of both Auto and True(Auto), so a row offering both
                // would show it twice.
                EXPECT_LE(row.options.count(QStringLiteral("自动")), 1) << where;
                QStringList options = row.options;
                // removeDuplicates returns how many it removed, so 0 means no option repeats
                // within the row.
                EXPECT_EQ(options.removeDuplicates(), 0) << where;
            }
        }
    }
}

TEST_F(LanguageRelabelTest, ChineseAndBackEqualsAStartInEnglish)
{
    // A second pane built with the same limits gives the English look to compare against.
    PropertiesPane fresh{limits};
    fresh.Relabel(); // as the main window does once the panes are made
    {
        LanguageScope chinese(kLanguageChinese);
        pane.Relabel();
        // The look must differ in Chinese, otherwise the equality after switching back would prove
        // nothing.
        EXPECT_NE(LooksOf(pane), LooksOf(fresh));
    }
    // The language scope has ended here, so this relabel is in the starting language and must give
    // the fresh pane's look exactly.
    pane.Relabel();
    EXPECT_EQ(LooksOf(pane), LooksOf(fresh));
}

TEST_F(LanguageRelabelTest, CallKeyboardListsFollowTheProjectsKeyboardSetting)
{
    CPageElement* key = AddElement(ElementKind::kTouchKey);
    key->mode = 12; // a keyboard
    key->touchFunction = QStringLiteral("PIP Keyboard");
    pane.ShowElementProperties(ElementKind::kTouchKey, key);
    for (bool allKeyboards : {false, true}) {
        pane.OnRefillKeyboardLists(allKeyboards);
        // The scope lives inside the loop body, so each refill happens in the language before the
        // switch and the relabel must carry the list over.
        LanguageScope chinese(kLanguageChinese);
        pane.Relabel();
        // The first five keyboards when not all are allowed, all fifteen otherwise.
        const Texts expected(kKeyboards.begin(), kKeyboards.begin() + (allKeyboards ? 15 : 5));
        for (int grid : {PaneGrid::kTouchKey, PaneGrid::kVirtualKey})
            EXPECT_EQ(FindRow(*pane.grid(grid), PropKey::kCallKeyboard)->options(), In(expected, kLanguageChinese))
                << grid << " " << allKeyboards;
        EXPECT_EQ(FindRow(*pane.grid(PaneGrid::kTouchKey), PropKey::kCallKeyboard)->text(), "PIP键盘");
        // The row shows the Chinese text while the element keeps the English word.
        EXPECT_EQ(key->touchFunction, "PIP Keyboard");
    }
}

TEST_F(LanguageRelabelTest, AnEditorOpenAtTheSwitchCommitsIntoTheShownElementFirst)
{
    CPageElement* text = AddElement(ElementKind::kStaticString);
    pane.ShowElementProperties(ElementKind::kStaticString, text);
    PropGrid& grid = *pane.grid(PaneGrid::kStaticString);
    PropItem* width = FindRow(grid, PropKey::kWidth);
    // The open editor holds 150 for Width until the pane asks it to finish.
    QMetaObject::Connection editor = QObject::connect(&pane, &PropertiesPane::finishEditingRequested, &grid,
                                                      [&] { grid.commitFromUser(width, 150); });
    LanguageScope chinese(kLanguageChinese);
    pane.Relabel();
    // Disconnected so the later relabels and checks do not commit 150 again.
    QObject::disconnect(editor);
    EXPECT_EQ(text->pageRect.Width(), 150);
    EXPECT_EQ(width->integer(), 150);
    EXPECT_EQ(width->name(), "宽度");
    // The commit must not change which element the pane shows.
    EXPECT_EQ(pane.CurrentObject(), text);
}

TEST_F(LanguageRelabelTest, AShownTouchKeyIsNamedByItsLoader)
{
    CPageElement* key = AddElement(ElementKind::kTouchKey);
    pane.ShowElementProperties(ElementKind::kTouchKey, key);
    PropItem* name = FindRow(*pane.grid(PaneGrid::kTouchKey), PropKey::kName);
    // The Touch Key case in RelabelledGrids gives no name, because this loader sets it from the
    // language at each relabel.
    EXPECT_EQ(name->text(), "Touch Key");
    {
        LanguageScope chinese(kLanguageChinese);
        pane.Relabel();
        EXPECT_EQ(name->text(), "触摸键");
    }
    pane.Relabel();
    EXPECT_EQ(name->text(), "Touch Key");
}

// ---- the shown grid in the new language, the stored words unchanged ----

// Starts in the parameter's language and switches to the other.
class LanguageSwitchReloadTest : public IconSheetFixture {
protected:
    int Other() const { return GetParam() == kLanguageEnglish ? kLanguageChinese : kLanguageEnglish; }
    // Fills the texts for the other language and relabels without a scope, so the switch lasts to
    // the end of the test.
    void Switch()
    {
        CMultilingual::FillAll(Other());
        pane.Relabel();
    }
};

TEST_P(LanguageSwitchReloadTest, ATachometerShowsItsWordsInTheNewLanguageAndStoresEnglish)
{
    CPageElement* dial = AddElement(ElementKind::kTachometer, {100, 50, 140, 80});
    dial->iconName = small1;
    dial->iconName2 = small2;
    dial->transparent = -1;
    dial->option = 0;
    // Stored values: reportMode 2 means the angle open mode, spacing 0 means anticlockwise, per
    // the comments; the edits below change them to 1 and 1.
    dial->reportMode = 2; // angle open
    dial->spacing = 0;    // anticlockwise
    dial->mask = QStringLiteral("Manual");
    Show(ElementKind::kTachometer, dial);
    Switch();
    const int now = Other();
    EXPECT_EQ(TextOf(PropKey::kRotationMode), Text({"Angle Open Mode", "开口模式"}).In(now));
    EXPECT_EQ(TextOf(PropKey::kDirection), Text({"Anticlockwise", "逆时针"}).In(now));
    EXPECT_EQ(TextOf(PropKey::kCentrePoint), Text({"Manual", "手动设置"}).In(now));
    EXPECT_EQ(TextOf(PropKey::kTransparent), Text({"True", "是"}).In(now));
    EXPECT_EQ(RowOf(PropKey::kForeIcon)->options().size(), 7); // the icon list of the reload

    // Each choice is made in the new language's words, and the element must store the English word
    // or the number behind it.
    Edit(PropKey::kRotationMode, Text({"Rotation Mode", "旋转模式"}).In(now));
    Edit(PropKey::kDirection, Text({"Clockwise", "顺时针"}).In(now));
    Edit(PropKey::kCentrePoint, Text({"Icon Center", "图标中心"}).In(now));
    Edit(PropKey::kTransparentMode, Text({"Darken", "变暗"}).In(now));
    Edit(PropKey::kTransparent, Text({"False", "否"}).In(now));
    EXPECT_EQ(dial->reportMode, 1); // rotation
    EXPECT_EQ(dial->spacing, 1);    // clockwise
    EXPECT_EQ(dial->mask, "Icon Center");
    EXPECT_EQ(dial->format, "Darken");
    EXPECT_EQ(dial->transparent, kOpaqueFlag);
}

TEST_P(LanguageSwitchReloadTest, AProgressBarShowsItsModeAndDirectionInTheNewLanguage)
{
    CPageElement* bar = AddElement(ElementKind::kProgressBar);
    // Mode 3 shows as colour mode with Dn->Up, the fourth direction; picking Up->Dn, the third,
    // stores mode 2.
    bar->mode = 3; // colour, bottom to top
    Show(ElementKind::kProgressBar, bar);
    Switch();
    const int now = Other();
    EXPECT_EQ(TextOf(PropKey::kMode), Text({"Color Mode", "颜色模式"}).In(now));
    EXPECT_EQ(TextOf(PropKey::kDirection), Text({"Dn->Up", "从下到上"}).In(now));
    Edit(PropKey::kDirection, Text({"Up->Dn", "从上到下"}).In(now));
    EXPECT_EQ(bar->mode, 2);
}

TEST_P(LanguageSwitchReloadTest, ADecimalIconShowsItsAlignAndCompileAsInTheNewLanguage)
{
    CPageElement* digits = AddElement(ElementKind::kDecimalIcon);
    digits->align = QStringLiteral("Right");
    digits->vpWidth = 32;
    Show(ElementKind::kDecimalIcon, digits);
    Switch();
    const int now = Other();
    EXPECT_EQ(TextOf(PropKey::kAlign), Text({"Right", "右对齐"}).In(now));
    EXPECT_EQ(TextOf(PropKey::kCompileAs), "I32");
    Edit(PropKey::kAlign, Text({"Center", "居中对齐"}).In(now));
    // Auto stores a width of 0, while the I32 shown before came from the width of 32.
    Edit(PropKey::kCompileAs, Text({"Auto", "自动"}).In(now));
    EXPECT_EQ(digits->align, "Center");
    EXPECT_EQ(digits->vpWidth, 0);
}

TEST_P(LanguageSwitchReloadTest, ListsAndRowsALoadFilledKeepTheirEntries)
{
    CPageElement* number = AddElement(ElementKind::kNumberVariable);
    number->vpType = QStringLiteral("VP_N16");
    number->vpName = QStringLiteral("0x080020");
    Show(ElementKind::kNumberVariable, number);
    CPageElement* icon = AddElement(ElementKind::kStaticIcon, {10, 10, 50, 40});
    icon->iconName = small1;
    Show(ElementKind::kStaticIcon, icon);
    CPageElement* key = AddElement(ElementKind::kTouchKey, {10, 100, 60, 140});
    key->touchFunction = QStringLiteral("VP := VP + Value");
    key->vpName = QStringLiteral("0x080020");
    key->format = QStringLiteral("Unsigned");
    Show(ElementKind::kTouchKey, key);
    PropGrid& numbers = *pane.grid(PaneGrid::kNumberVariable);
    PropGrid& icons = *pane.grid(PaneGrid::kStaticIcon);
    PropGrid& keys = *pane.grid(PaneGrid::kTouchKey);
    const QStringList vpResources = FindRow(numbers, PropKey::kVpResource)->options();
    const QStringList vps = FindRow(numbers, PropKey::kVpAddress)->options();
    const QStringList iconNames = FindRow(icons, PropKey::kIcon)->options();
    const QStringList returnValues = FindRow(keys, PropKey::kReturnValue)->options();
    const QStringList dataTypes = FindRow(keys, PropKey::kDataType)->options();
    GridLook attributes;
    Collect(*FindRow(keys, PropKey::kAttributes), attributes);
    ASSERT_GT(vps.size(), 1);
    ASSERT_GT(iconNames.size(), 1);
    // Seven is the full Return Value list the "VP := Value" cases show; the loader offered fewer
    // for "VP := VP + Value", and a relabel that rebuilt the list would restore all seven.
    ASSERT_LT(returnValues.size(), 7); // the loader offers only some
    ASSERT_GT(attributes.size(), 1u);
    // After this no grid is reloaded, so anything that changes across the switch comes from
    // Relabel alone.
    Show(ShowCode::kMultiple, nullptr); // no grid is reloaded
    Switch();
    EXPECT_EQ(FindRow(numbers, PropKey::kVpResource)->options(), vpResources);
    EXPECT_EQ(FindRow(numbers, PropKey::kVpAddress)->options(), vps);
    EXPECT_EQ(FindRow(numbers, PropKey::kVpAddress)->text(), "0x080020");
    EXPECT_EQ(FindRow(icons, PropKey::kIcon)->options(), iconNames);
    EXPECT_EQ(FindRow(icons, PropKey::kIcon)->text(), small1);
    EXPECT_EQ(FindRow(keys, PropKey::kReturnValue)->options(), returnValues);
    EXPECT_EQ(FindRow(keys, PropKey::kDataType)->options(), dataTypes);
    GridLook attributesAfter;
    Collect(*FindRow(keys, PropKey::kAttributes), attributesAfter);
    // The Attributes group, with its names, values and options, must be unchanged after the
    // switch.
    EXPECT_EQ(attributesAfter, attributes);
}

SHEET_TEST_LANGUAGES(LanguageSwitchReloadTest);

} // namespace
