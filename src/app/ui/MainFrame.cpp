/*
 * Builds the editor's main window: menus, four toolbars, five status panes with a zoom slider,
 * three docks, the download dialog and the image job. Every action routes its id through
 * OnCommand. Window-local commands such as view toggles, skins, languages, layout and element
 * tools, and build entries are handled here; every other id goes to the plugged-in FrameCommands.
 * FramePanes and FrameDocuments receive relabel and refresh calls, and an unplugged slot falls
 * back to a static do-nothing object, so the three pointers are never null. A 200 ms timer and the
 * opening of each menu call UpdateCommandStates. Posted window messages arrive as CMessageEvent
 * and are dispatched by HandleMessage.
 */
#include "app/ui/MainFrame.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QToolBar>

#include "app/CommandIds.h"
#include "app/ElementTools.h"
#include "app/Profile.h"
#include "app/ui/Application.h"
#include "app/ui/FrameEventFilter.h"
#include "app/ui/FrameServices.h"
#include "app/ui/OutputWnd.h"
#include "common/EditorState.h"
#include "common/Multilingual.h"
#include "common/ui/EditorPictures.h"
#include "compiler/BuildSequence.h"
#include "compiler/ImageLibraryPort.h"
#include "compiler/ui/DlgUsb.h"
#include "editor/ElementLayout.h"
#include "editor/ZoomSteps.h"
#include "editor/ui/ElementPictures.h"
#include "platform/WindowMessages.h"
#include "project/ProjectManager.h"
#include "resources/ui/DlgLoading.h"
#include "resources/ui/ImageView.h"

namespace {

// Interval of the command-state refresh timer, in milliseconds.
constexpr int kUpdateMs = 200;
// The loading dialog appears only when the project folder holds more than this many files.
constexpr int kLoadingMinimumFiles = 10;

// Do-nothing services used while nothing is plugged in. They have static lifetime, so the window
// can call through its pointers without checks.
FrameCommands g_noCommands;
FramePanes g_noPanes;
FrameDocuments g_noDocuments;

// An empty view for a dock whose pane is not plugged in.
QWidget* EmptyView(QWidget* parent)
{
    // The view is parented to the dock, so the dock deletes it with itself or when
    // SetResourceTreeView or SetPropertiesView replaces it.
    auto* view = new QWidget(parent);
    view->setAutoFillBackground(true);
    view->setBackgroundRole(QPalette::Base);
    return view;
}

// The picture of a command: our own, or for a generic command the desktop theme's icon of that
// freedesktop name with ours as the fallback. Menu commands share the picture of their toolbar
// twin; the toggles and choices of the View, Skin and Language menus show their check marks.
struct CommandPicture {
    int command;
    const char* picture;
    const char* themeName;
};

// The constructor applies this table after the menus and toolbars are built, and calls Action on
// each id without a check. Every id here must therefore belong to an action made there.
constexpr CommandPicture kCommandPictures[] = {
    {Command::kNewProject, "cmd-new-project", "document-new"},
    {Command::kToolNewProject, "cmd-new-project", "document-new"},
    {Command::kOpenProject, "cmd-open-project", "document-open"},
    {Command::kToolOpenProject, "cmd-open-project", "document-open"},
    {Command::kSave, "cmd-save", "document-save"},
    {Command::kToolSave, "cmd-save", "document-save"},
    {Command::kSaveAs, "cmd-save-as", "document-save-as"},
    {Command::kCloseProject, "cmd-close-project", "window-close"},
    {Command::kExit, "cmd-exit", "application-exit"},
    {Command::kOption, "cmd-option", nullptr},
    {Command::kProjectSetting, "cmd-project-setting", nullptr},
    {Command::kToolProjectSetting, "cmd-project-setting", nullptr},
    {Command::kFontSetting, "cmd-font-setting", nullptr},
    {Command::kToolFontSetting, "cmd-font-setting", nullptr},
    {Command::kCompile, "cmd-build", nullptr},
    {Command::kBuild, "cmd-build", nullptr},
    {Command::kDownloadToModule, "cmd-download", nullptr},
    {Command::kDownload, "cmd-download", nullptr},
    {Command::kOpenOutputDirectory, "cmd-open-output-directory", nullptr},
    {Command::kAbout, "cmd-about", "help-about"},
    {Command::kArrow, "tool-arrow", nullptr},
    {Command::kCopy, "cmd-copy", "edit-copy"},
    {Command::kPaste, "cmd-paste", "edit-paste"},
    {Command::kAlignLeft, "cmd-align-left", nullptr},
    {Command::kAlignRight, "cmd-align-right", nullptr},
    {Command::kAlignTop, "cmd-align-top", nullptr},
    {Command::kAlignBottom, "cmd-align-bottom", nullptr},
    {Command::kDistributeHorizontal, "cmd-distribute-horizontal", nullptr},
    {Command::kDistributeVertical, "cmd-distribute-vertical", nullptr},
    {Command::kShowElements, "cmd-show-elements", nullptr},
    {Command::kHideElements, "cmd-hide-elements", nullptr},
};

QIcon CommandIcon(const CommandPicture& picture)
{
    const QString name = QString::fromLatin1(picture.picture);
    // A null theme name means the editor's own picture alone; otherwise ThemedIcon gets both names
    // and falls back to ours.
    return picture.themeName ? ThemedIcon(QString::fromLatin1(picture.themeName), name) : EditorIcon(name);
}

// The commands that need an open project.
constexpr int kProjectCommands[] = {
    Command::kSave,          Command::kToolSave,       Command::kSaveAs,
    Command::kCloseProject,  Command::kProjectSetting, Command::kToolProjectSetting,
    Command::kFontSetting,   Command::kToolFontSetting, Command::kCompile,
    Command::kDownloadToModule, Command::kOpenOutputDirectory,
};

QPalette FashionPalette()
{
    // The palette starts from the current style's standard palette and overrides five roles.
    // ApplySkin sets Fusion first, so the base is Fusion's palette whenever that style exists.
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, QColor(0xD5, 0xE2, 0xF3));
    palette.setColor(QPalette::Button, QColor(0xDD, 0xE8, 0xF6));
    palette.setColor(QPalette::AlternateBase, QColor(0xE9, 0xF0, 0xFA));
    palette.setColor(QPalette::Highlight, QColor(0x3A, 0x6E, 0xB5));
    palette.setColor(QPalette::ToolTipBase, QColor(0xF4, 0xF8, 0xFE));
    return palette;
}

} // namespace

CMainFrame::CMainFrame(CProjectManager& project, EditorState& editorState, QWidget* parent)
    : QMainWindow(parent)
    , m_project(project)
    , m_editorState(editorState)
    , m_commands(&g_noCommands)
    , m_panes(&g_noPanes)
    , m_documents(&g_noDocuments)
    , m_openUrl([](const QUrl& url) { QDesktopServices::openUrl(url); })
{
    setWindowTitle(CKDSPDemoApp::kTitle);
    setObjectName(QStringLiteral("MainFrame"));
    setWindowIcon(ApplicationIcon());
    resize(1280, 800);
    // ApplySkin runs before any action exists. Its check on m_actions skips the state update at
    // this point.
    ApplySkin(Profile::ApplicationLook());

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(m_mdiArea);

    CreateMenus();
    CreateToolBars();
    // Icons are set only after both menus and toolbars exist, because a menu item and its toolbar
    // twin are separate actions that share a picture.
    for (const CommandPicture& picture : kCommandPictures)
        Action(picture.command)->setIcon(CommandIcon(picture));
    CreateStatusBar();
    CreateDocks();
    m_imageView = new CImageView(this);
    CreateDownloadAndImage();
    // ApplyLanguage relabels every action, the docks and the kind filter, so it must follow their
    // creation. The panes and documents are still the do-nothing defaults at this point.
    ApplyLanguage(m_editorState.language);

    m_wheelZoomTimer = new QTimer(this);
    connect(m_wheelZoomTimer, &QTimer::timeout, this, &CMainFrame::OnWheelZoomTimer);
    // The wheel zoom timer runs continuously from construction; RunFilterAction only records a
    // request in m_wheelZoomRequest.
    m_wheelZoomTimer->start(kWheelZoomMs);
    m_updateTimer = new QTimer(this);
    connect(m_updateTimer, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
    m_updateTimer->start(kUpdateMs);

    // The project keeps this window as its main frame and notifier until the destructor takes both
    // back.
    m_project.SetMainFrame(this);
    m_project.SetNotifier(this);
    m_filter = std::make_unique<CFrameEventFilter>(*this);
    UpdateCommandStates();
}

CMainFrame::~CMainFrame()
{
    // The filter is destroyed first, so IsLeftControlDown reports false for the rest of the
    // teardown.
    m_filter.reset();
    // Stops a verify and collects a copy still under way before the window goes.
    delete m_downloadDialog;
    m_downloadDialog = nullptr;
    // The main frame is cleared only if it is still this window, so another frame registered later
    // is left alone. The notifier is cleared regardless.
    if (m_project.MainFrame() == this)
        m_project.SetMainFrame(nullptr);
    m_project.SetNotifier(nullptr);
}

// ---- plug-in points ----

void CMainFrame::SetCommands(FrameCommands* commands)
{
    // Null restores the do-nothing default, so callers unplug by passing nullptr.
    m_commands = commands ? commands : &g_noCommands;
}

void CMainFrame::SetPanes(FramePanes* panes)
{
    m_panes = panes ? panes : &g_noPanes;
}

void CMainFrame::SetDocuments(FrameDocuments* documents)
{
    m_documents = documents ? documents : &g_noDocuments;
}

void CMainFrame::SetResourceTreeView(QWidget* view)
{
    // The dock's current widget, whether a plugged-in view or an empty one, is deleted before the
    // new one goes in. From then on the dock owns the view it is given.
    delete m_resourceDock->widget();
    m_resourceDock->setWidget(view ? view : EmptyView(m_resourceDock));
}

void CMainFrame::SetPropertiesView(QWidget* view)
{
    delete m_propertiesDock->widget();
    m_propertiesDock->setWidget(view ? view : EmptyView(m_propertiesDock));
    // The project's property pane follows the dock's view and becomes null along with it.
    m_project.SetPropertyPane(view);
}

QWidget* CMainFrame::PropertiesView() const
{
    return m_propertiesDock->widget();
}

QLabel* CMainFrame::StatusPane(int index) const
{
    // Out-of-range indexes give null instead of reading past m_statusPanes.
    return index >= 0 && index < kStatusPaneCount ? m_statusPanes[index] : nullptr;
}

// ---- creation ----

QAction* CMainFrame::NewAction(int commandId, const QIcon& icon)
{
    // Each action stores its id as data and triggers OnCommand. m_actions maps one action per id,
    // so a second action with the same id would replace the first in the lookup.
    auto* action = new QAction(icon, QString(), this);
    action->setData(commandId);
    connect(action, &QAction::triggered, this, [this, commandId] { OnCommand(commandId); });
    m_actions.insert(commandId, action);
    return action;
}

QAction* CMainFrame::AddAction(QMenu* menu, int commandId)
{
    QAction* action = NewAction(commandId);
    menu->addAction(action);
    return action;
}

void CMainFrame::CreateMenus()
{
    // Menus start without titles; RelabelMenus sets them from the text tables.
    QMenu* file = menuBar()->addMenu(QString());
    AddAction(file, Command::kNewProject);
    file->addSeparator();
    AddAction(file, Command::kOpenProject);
    file->addSeparator();
    AddAction(file, Command::kSave);
    AddAction(file, Command::kSaveAs);
    file->addSeparator();
    AddAction(file, Command::kExit);

    QMenu* view = menuBar()->addMenu(QString());
    for (int id : {Command::kViewResource, Command::kViewOutput, Command::kViewProperties})
        AddAction(view, id)->setCheckable(true);
    view->addSeparator();
    for (int id : {Command::kViewStandardTools, Command::kViewElementsTools, Command::kViewCompileTools,
                   Command::kViewLayoutTools})
        AddAction(view, id)->setCheckable(true);
    view->addSeparator();
    AddAction(view, Command::kViewStatus)->setCheckable(true);
    view->addSeparator();
    AddAction(view, Command::kAddressDisplay)->setCheckable(true);
    view->addSeparator();
    m_skinMenu = view->addMenu(QString());
    // The skin items keep their own texts in both languages.
    AddAction(m_skinMenu, Command::kSkinClassic)->setText(QStringLiteral("&Classic"));
    AddAction(m_skinMenu, Command::kSkinFashion)->setText(QStringLiteral("&Fashion"));
    // The skin items are checkable but not grouped; UpdateCommandStates checks only the one
    // MarkedSkinItem returns.
    for (int id : {Command::kSkinClassic, Command::kSkinFashion})
        Action(id)->setCheckable(true);

    QMenu* tools = menuBar()->addMenu(QString());
    AddAction(tools, Command::kOption);
    AddAction(tools, Command::kProjectSetting);
    AddAction(tools, Command::kFontSetting);
    tools->addSeparator();
    AddAction(tools, Command::kCompile);
    tools->addSeparator();
    AddAction(tools, Command::kDownloadToModule);
    tools->addSeparator();
    AddAction(tools, Command::kOpenOutputDirectory);

    QMenu* language = menuBar()->addMenu(QString());
    AddAction(language, Command::kLanguageChinese)->setCheckable(true);
    AddAction(language, Command::kLanguageEnglish)->setCheckable(true);

    QMenu* help = menuBar()->addMenu(QString());
    AddAction(help, Command::kAbout);

    // The menus are stored at positions 0 to 4 in the order RelabelMenus' title table expects.
    int position = 0;
    for (QMenu* menu : {file, view, tools, language, help}) {
        m_menus.insert(position++, menu);
        // Opening any menu refreshes the command states before it is shown.
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    }
}

void CMainFrame::CreateToolBars()
{
    // Each bar is stored under its numeric id, which ToolBar() and the View toggles use to find it
    // again.
    auto makeBar = [this](int id) {
        auto* bar = new QToolBar(this);
        bar->setObjectName(QStringLiteral("ToolBar%1").arg(id));
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(20, 20));
        bar->setContentsMargins(1, 1, 1, 1);
        m_toolBars.insert(id, bar);
        return bar;
    };
    // A command of 0 stands for a separator.
    auto addButtons = [this](QToolBar* bar, std::initializer_list<int> commands) {
        for (int command : commands) {
            if (command == 0)
                bar->addSeparator();
            else
                bar->addAction(NewAction(command));
        }
    };

    QToolBar* standard = makeBar(186);
    addButtons(standard, {Command::kToolNewProject, Command::kToolOpenProject, Command::kToolSave,
                          Command::kCloseProject, 0, Command::kToolProjectSetting, Command::kToolFontSetting});

    QToolBar* elements = makeBar(129);
    m_toolGroup = new QActionGroup(this);
    // ExclusiveOptional lets the checked tool be unchecked, leaving none checked. The arrow action
    // joins the same group below.
    m_toolGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const ElementTool& tool : kElementTools) {
        QAction* action = NewAction(tool.command, ElementIcon(tool.kind));
        action->setCheckable(true);
        m_toolGroup->addAction(action);
        elements->addAction(action);
    }

    QToolBar* layout = makeBar(185);
    QAction* arrow = NewAction(Command::kArrow);
    arrow->setCheckable(true);
    // The arrow starts out as the checked tool.
    arrow->setChecked(true);
    m_toolGroup->addAction(arrow);
    layout->addAction(arrow);
    addButtons(layout, {Command::kCopy, Command::kPaste, Command::kAlignLeft, Command::kAlignRight, Command::kAlignTop,
                        Command::kAlignBottom, Command::kDistributeHorizontal, Command::kDistributeVertical, 0,
                        Command::kShowElements, Command::kHideElements, 0});
    for (int id : {Command::kShowElements, Command::kHideElements})
        Action(id)->setCheckable(true);
    // The kind filter: a drop-down list 130 pixels wide; a new choice acts as Show.
    m_kindFilter = new QComboBox(layout);
    m_kindFilter->setObjectName(QStringLiteral("KindFilter"));
    m_kindFilter->setFixedWidth(130);
    m_kindFilter->setEditable(false);
    m_kindFilter->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The combo's toolbar action carries kKindFilter as its data, like the command actions.
    layout->addWidget(m_kindFilter)->setData(Command::kKindFilter);
    connect(m_kindFilter, &QComboBox::currentIndexChanged, this, [this] { FilterKinds(true); });

    QToolBar* compile = makeBar(408);
    addButtons(compile, {Command::kBuild, Command::kDownload});

    // One top row: Standard, Elements, Layout, Compile.
    for (int id : {186, 129, 185, 408})
        addToolBar(Qt::TopToolBarArea, m_toolBars.value(id));
}

void CMainFrame::CreateStatusBar()
{
    // Widths in pixels. The last entry is only a minimum, because the last pane stretches.
    static constexpr int kWidths[kStatusPaneCount] = {200, 100, 100, 400, 100};
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(true);
    for (int i = 0; i < kStatusPaneCount; ++i) {
        auto* pane = new QLabel(bar);
        pane->setObjectName(QStringLiteral("StatusPane%1").arg(i));
        pane->setFrameShape(QFrame::StyledPanel);
        pane->setFrameShadow(QFrame::Sunken);
        if (i < kStatusPaneCount - 1)
            pane->setFixedWidth(kWidths[i]);
        else
            pane->setMinimumWidth(kWidths[i]);
        // Only the last pane gets a stretch of 1, so it takes all the extra width of the status
        // bar.
        bar->addPermanentWidget(pane, i == kStatusPaneCount - 1 ? 1 : 0);
        m_statusPanes[i] = pane;
    }
    // Pane 3 shows the zoom percentage, padded with spaces, at its left; the slider starts 100
    // pixels in.
    m_statusPanes[3]->setText(QStringLiteral("     100%"));
    // The zoom slider lies inside pane 3, 100 pixels from its left edge.
    m_zoomSlider = new QSlider(Qt::Horizontal, m_statusPanes[3]);
    m_zoomSlider->setObjectName(QStringLiteral("ZoomSlider"));
    // Twelve positions, 0 to 11. The slider starts at the position for a zoom of one.
    m_zoomSlider->setRange(0, 11);
    m_zoomSlider->setTickPosition(QSlider::NoTicks);
    m_zoomSlider->setGeometry(100, 0, 150, m_statusPanes[3]->sizeHint().height());
    // NoFocus keeps keyboard focus where it was while the slider is used.
    m_zoomSlider->setFocusPolicy(Qt::NoFocus);
    m_zoomSlider->setValue(ZoomSteps::kSliderPositionOfOne);
    connect(m_zoomSlider, &QSlider::valueChanged, this, &CMainFrame::OnSliderMoved);
}

void CMainFrame::CreateDocks()
{
    auto makeDock = [this](const QString& name, Qt::DockWidgetArea area, QSize size) {
        auto* dock = new QDockWidget(this);
        dock->setObjectName(name);
        dock->setAllowedAreas(Qt::AllDockWidgetAreas);
        // Each dock starts with an empty view of the given size; the wiring swaps in the real pane
        // later.
        dock->setWidget(EmptyView(dock));
        dock->widget()->resize(size);
        addDockWidget(area, dock);
        return dock;
    };
    m_resourceDock = makeDock(QStringLiteral("ResourcePane"), Qt::LeftDockWidgetArea, QSize(200, 200));
    m_outputPane = new COutputWnd(this);
    m_outputPane->setAllowedAreas(Qt::AllDockWidgetAreas);
    addDockWidget(Qt::BottomDockWidgetArea, m_outputPane);
    m_propertiesDock = makeDock(QStringLiteral("PropertiesPane"), Qt::RightDockWidgetArea, QSize(200, 200));
    m_resourceDock->setWindowIcon(EditorIcon(QStringLiteral("pane-resources")));
    m_outputPane->setWindowIcon(EditorIcon(QStringLiteral("pane-output")));
    m_propertiesDock->setWindowIcon(EditorIcon(QStringLiteral("pane-properties")));
    // The side panes run the full height; the output pane lies between them.
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    // Initial sizes: 240 and 280 pixels wide for the side docks, and 160 pixels high for the
    // output pane.
    resizeDocks({m_resourceDock, m_propertiesDock}, {240, 280}, Qt::Horizontal);
    resizeDocks({m_outputPane}, {160}, Qt::Vertical);
}

// ---- language ----

void CMainFrame::ApplyLanguage(int language)
{
    // FillAll loads the text tables first. Every relabel below reads ui(), so it must come after
    // this call.
    CMultilingual::FillAll(language);
    RelabelMenus();
    RelabelToolTips();
    FillKindFilter();
    m_resourceDock->setWindowTitle(ui().strTreeProjectResources);
    m_outputPane->Relabel();
    m_propertiesDock->setWindowTitle(ui().strPropProperties);
    // Panes and documents are reached through the plug-in pointers; with nothing plugged in, these
    // calls do nothing.
    m_panes->Relabel();
    if (m_downloadDialog)
        m_downloadDialog->Relabel();
    m_documents->Relabel();
    // Pane 0 holds text in the old language, so it is cleared.
    m_statusPanes[0]->clear();
    // Only the two known languages change the default locale; any other value leaves it as it is.
    if (language == kLanguageEnglish)
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    else if (language == kLanguageChinese)
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

void CMainFrame::RelabelMenus()
{
    const UiTexts& t = ui();
    struct MenuText {
        int command;
        const QString& text;
        const QString& key;
        // The shortcut is only appended to the label after a tab. It registers no key.
        const char* shortcut;
    };
    const MenuText items[] = {
        {Command::kNewProject, t.strMenuNewProject, t.strKeyN, "\tCtrl+N"},
        {Command::kOpenProject, t.strMenuOpenProject, t.strKeyO, "\tCtrl+O"},
        {Command::kSave, t.strMenuSave, t.strKeyS, "\tCtrl+S"},
        {Command::kSaveAs, t.strMenuSaveAs, t.strKeyA, "\tCtrl+Shift+S"},
        {Command::kExit, t.strMenuExit, t.strKeyX, "\tCtrl+Q"},
        {Command::kViewResource, t.strMenuResource, t.strKeyR, ""},
        {Command::kViewOutput, t.strMenuPromptOutput, t.strKeyO, ""},
        {Command::kViewProperties, t.strMenuProperties, t.strKeyP, ""},
        {Command::kViewStandardTools, t.strMenuStandardTools, t.strKeyS, ""},
        {Command::kViewElementsTools, t.strMenuElementsTools, t.strKeyE, ""},
        {Command::kViewCompileTools, t.strMenuCompileTools, t.strKeyC, ""},
        {Command::kViewLayoutTools, t.strMenuLayoutTools, t.strKeyL, ""},
        {Command::kViewStatus, t.strMenuStatus, t.strKeyU, ""},
        {Command::kAddressDisplay, t.strMenuShowModbusHoldingRegisterAddresses, t.strKeyM, ""},
        {Command::kOption, t.strMenuOption, t.strKeyO, ""},
        {Command::kProjectSetting, t.strMenuProjectSetting, t.strKeyS, ""},
        {Command::kFontSetting, t.strMenuFontSetting, t.strKeyF, ""},
        // F7 and F9 are handled by the event filter alone: the menu shows them as text only.
        {Command::kCompile, t.strMenuCompile, t.strKeyC, "\tF7"},
        {Command::kDownloadToModule, t.strMenuDownloadToModule, t.strKeyM, "\tF9"},
        {Command::kOpenOutputDirectory, t.strMenuOpenOutputDirectory, t.strKeyD, ""},
        {Command::kLanguageChinese, t.strMenuChinese, t.strKeyC, ""},
        {Command::kLanguageEnglish, t.strMenuEnglish, t.strKeyE, ""},
        {Command::kAbout, t.strMenuAboutQELMARQVLGraphicsEditor, t.strKeyA, ""},
    };
    for (const MenuText& item : items)
        Action(item.command)->setText(item.text + item.key + QLatin1String(item.shortcut));

    const std::pair<const QString*, const QString*> titles[] = {
        {&t.strMenuFile, &t.strKeyF}, {&t.strMenuView, &t.strKeyV}, {&t.strMenuTools, &t.strKeyT},
        {&t.strMenuLanguage, &t.strKeyL}, {&t.strMenuHelp, &t.strKeyH}};
    // The loop index matches the positions CreateMenus stored, so the titles table must keep the
    // order File, View, Tools, Language, Help.
    for (int position = 0; position < 5; ++position)
        m_menus.value(position)->setTitle(*titles[position].first + *titles[position].second);
    m_skinMenu->setTitle(t.strMenuSkin + t.strKeyK);
}

void CMainFrame::RelabelToolTips()
{
    const UiTexts& t = ui();
    const std::pair<int, const QString*> tips[] = {
        {Command::kToolNewProject, &t.strTipNewProject},
        {Command::kToolOpenProject, &t.strTipOpenProject},
        {Command::kToolSave, &t.strTipSave},
        {Command::kCloseProject, &t.strTipCloseProject},
        {Command::kToolProjectSetting, &t.strTipProjectSetting},
        {Command::kToolFontSetting, &t.strTipFontSetting},
        {Command::kArrow, &t.strTipArrow},
        {Command::kCopy, &t.strTipCopy},
        {Command::kPaste, &t.strTipPaste},
        {Command::kAlignLeft, &t.strTipAlignLeft},
        {Command::kAlignRight, &t.strTipAlignRight},
        {Command::kAlignTop, &t.strTipAlignTop},
        {Command::kAlignBottom, &t.strTipAlignBottom},
        {Command::kDistributeHorizontal, &t.strTipDistributeHorizontal},
        {Command::kDistributeVertical, &t.strTipDistributeVertical},
        {Command::kShowElements, &t.strTipShowSelectedElement},
        {Command::kHideElements, &t.strTipHideSelectedElement},
        {Command::kBuild, &t.strTipCompile},
        {Command::kDownload, &t.strTipDownloadToModule},
    };
    for (const auto& [command, tip] : tips) {
        Action(command)->setText(*tip);
        Action(command)->setToolTip(*tip);
    }
    for (const ElementTool& tool : kElementTools) {
        // tool.tip points to a UiTexts member, which .* applies to the current text table.
        Action(tool.command)->setText(t.*tool.tip);
        Action(tool.command)->setToolTip(t.*tool.tip);
    }
    // The kind filter is no command of the tip table: it has no tip.
    m_kindFilter->setToolTip(QString());
}

// ---- skins ----

void CMainFrame::ApplySkin(int skinId)
{
    // The wait cursor covers the style and palette change and is restored at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_skin = skinId;
    // Fusion is set only when the factory can create it; otherwise the current style stays.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    // Classic takes the style's standard palette, so switching back from Fashion removes Fashion's
    // colours.
    QApplication::setPalette(LookOfSkin(skinId) == SkinLook::Fashion ? FashionPalette()
                                                                     : QApplication::style()->standardPalette());
    // The choice is stored in the profile on every call, including the constructor's call with the
    // look already stored there.
    Profile::SetApplicationLook(skinId);
    QApplication::restoreOverrideCursor();
    if (!m_actions.isEmpty())
        UpdateCommandStates();
}

// ---- commands ----

void CMainFrame::UpdateCommandStates()
{
    // Any non-zero projectOpen counts as open.
    const bool open = m_project.projectOpen != 0;
    for (int id : kProjectCommands)
        Action(id)->setEnabled(open);
    // The toolbar Build and Download also need the window to be free. The menu's Compile and
    // Download To Module stay enabled, and StartBuildEntry checks the busy flag for them instead.
    for (int id : {Command::kBuild, Command::kDownload})
        Action(id)->setEnabled(open && !IsBusy());

    // View items are checked from each widget's actual visibility, so a dock closed by its own
    // button is shown unchecked on the next refresh.
    Action(Command::kViewResource)->setChecked(!m_resourceDock->isHidden());
    Action(Command::kViewOutput)->setChecked(!m_outputPane->isHidden());
    Action(Command::kViewProperties)->setChecked(!m_propertiesDock->isHidden());
    Action(Command::kViewStandardTools)->setChecked(!ToolBar(186)->isHidden());
    Action(Command::kViewElementsTools)->setChecked(!ToolBar(129)->isHidden());
    Action(Command::kViewCompileTools)->setChecked(!ToolBar(408)->isHidden());
    Action(Command::kViewLayoutTools)->setChecked(!ToolBar(185)->isHidden());
    Action(Command::kViewStatus)->setChecked(!statusBar()->isHidden());
    // Only mode 1 checks the item; mode 2 and any other value leave it unchecked.
    Action(Command::kAddressDisplay)->setChecked(m_project.iniFlags.addressDisplayMode == 1);
    const int marked = MarkedSkinItem(m_skin);
    for (int id : {Command::kSkinClassic, Command::kSkinFashion})
        Action(id)->setChecked(id == marked);
    // The language marks follow the editor state, which SwitchLanguage writes before relabelling.
    Action(Command::kLanguageChinese)->setChecked(m_editorState.language == kLanguageChinese);
    Action(Command::kLanguageEnglish)->setChecked(m_editorState.language == kLanguageEnglish);
    UpdateLayoutCommandStates();
}

void CMainFrame::OnCommand(int commandId)
{
    switch (commandId) {
    // Window-local commands return at once. Only ids that match no case and no element tool reach
    // the plugged-in commands.
    case Command::kViewResource: ToggleWidget(m_resourceDock, commandId); return;
    case Command::kViewOutput: ToggleWidget(m_outputPane, commandId); return;
    case Command::kViewProperties: ToggleWidget(m_propertiesDock, commandId); return;
    case Command::kViewStandardTools: ToggleWidget(ToolBar(186), commandId); return;
    case Command::kViewElementsTools: ToggleWidget(ToolBar(129), commandId); return;
    case Command::kViewCompileTools: ToggleWidget(ToolBar(408), commandId); return;
    case Command::kViewLayoutTools: ToggleWidget(ToolBar(185), commandId); return;
    case Command::kViewStatus: ToggleWidget(statusBar(), commandId); return;
    case Command::kAddressDisplay: ToggleAddressDisplay(); return;
    case Command::kSkinClassic:
    case Command::kSkinFashion: ApplySkin(commandId); return;
    case Command::kLanguageChinese: SwitchLanguage(kLanguageChinese); return;
    case Command::kLanguageEnglish: SwitchLanguage(kLanguageEnglish); return;
    case Command::kOpenOutputDirectory: OpenOutputDirectory(); return;
    case Command::kExit: close(); return;
    case Command::kAbout:
        QMessageBox::about(this, windowTitle(),
                           CKDSPDemoApp::kTitle + QStringLiteral("\n\nThe screen editor for QELMAR QVL display modules."));
        return;
    case Command::kArrow: RunArrowCommand(); return;
    case Command::kAlignLeft: AlignSelected(ElementLayout::kAlignLeft); return;
    case Command::kAlignRight: AlignSelected(ElementLayout::kAlignRight); return;
    case Command::kAlignTop: AlignSelected(ElementLayout::kAlignTop); return;
    case Command::kAlignBottom: AlignSelected(ElementLayout::kAlignBottom); return;
    case Command::kDistributeHorizontal: DistributeSelected(ElementLayout::kDistributeHorizontal); return;
    case Command::kDistributeVertical: DistributeSelected(ElementLayout::kDistributeVertical); return;
    case Command::kCopy: CopySelected(); return;
    case Command::kPaste: PasteElements(); return;
    case Command::kShowElements: FilterKinds(true); return;
    case Command::kHideElements: FilterKinds(false); return;
    case Command::kBuild:
    case Command::kDownload:
    case Command::kCompile:
    case Command::kDownloadToModule: StartBuildEntry(commandId); return;
    default:
        // Element tool ids are looked up in kElementTools before falling back to m_commands->Run.
        for (const ElementTool& tool : kElementTools)
            if (tool.command == commandId) {
                RunToolCommand(tool.kind);
                return;
            }
        m_commands->Run(commandId);
        return;
    }
}

void CMainFrame::StartBuildEntry(int commandId)
{
    // Both an open project and the busy flag are required; if TryTakeBusy fails, nothing starts
    // and no state changes.
    if (!m_project.projectOpen || !TryTakeBusy())
        return;
    // If the plug-in starts nothing (the default returns false), the flag is released at once.
    // Otherwise whatever started releases it when it ends.
    if (!m_commands->StartBuild(commandId))
        ReleaseBusy();
    UpdateCommandStates();
}

void CMainFrame::ToggleWidget(QWidget* widget, int commandId)
{
    // isHidden is read rather than isVisible, so a widget hidden only because its parent is hidden
    // still counts as shown.
    widget->setVisible(widget->isHidden());
    Action(commandId)->setChecked(!widget->isHidden());
}

void CMainFrame::ToggleAddressDisplay()
{
    int& mode = m_project.iniFlags.addressDisplayMode;
    // Only modes 1 and 2 toggle; any other value is left untouched and only the check mark is
    // refreshed. For example, mode 2 becomes 1 and the VP items are relabelled in Modbus form,
    // while mode 1 becomes 2 and they take the linear form.
    if (mode != 1 && mode != 2) {
        UpdateCommandStates();
        return;
    }
    mode = mode == 2 ? 1 : 2;
    m_panes->RelabelVpItems(mode == 1);
    m_panes->ReloadProperties();
    UpdateCommandStates();
}

void CMainFrame::OpenOutputDirectory()
{
    if (!m_project.projectOpen)
        return;
    // Output is appended directly to GetWorkPath(), the same folder the download dialog is given.
    // m_openUrl defaults to QDesktopServices::openUrl.
    m_openUrl(QUrl::fromLocalFile(m_project.GetWorkPath() + QStringLiteral("Output")));
}

void CMainFrame::SwitchLanguage(int language)
{
    // The language is stored before relabelling, so the check marks refreshed afterwards follow
    // the new choice.
    m_editorState.language = language;
    ApplyLanguage(language);
    UpdateCommandStates();
}

// ---- flags ----

FrameFlags CMainFrame::Flags() const
{
    FrameFlags flags;
    flags.buildRunning = m_project.buildRunning != 0;
    flags.projectOpen = m_project.projectOpen != 0;
    flags.busy = IsBusy();
    flags.imageRunning = IsImageRunning();
    flags.saveRunning = IsSaveRunning();
    // Any non-zero request counts as pending: 1 for zoom out, 2 for zoom in.
    flags.wheelZoomPending = m_wheelZoomRequest != 0;
    return flags;
}

bool CMainFrame::IsLeftControlDown() const
{
    // The filter is reset first in the destructor, so from then on this returns false.
    return m_filter && m_filter->LeftControlDown();
}

void CMainFrame::CreateDownloadAndImage()
{
    CProjectManager* project = &m_project;
    // The output folder is worked out on each call from the project's current work path, not fixed
    // when the dialog is made.
    m_downloadDialog = new CDlgUsb([project] { return project->GetWorkPath() + QStringLiteral("Output"); },
        CKDSPDemoApp::kTitle, this);
    m_imageLibrary = std::make_unique<LoadedImageLibrary>();
    m_imageFolders = std::make_unique<ProjectImageFolders>(m_project);
    // Both image timers are created stopped. StartPollTimer and StartFinishTimer start them, and
    // each tick is forwarded to the job.
    m_imageJob = std::make_unique<ImageCreationJob>(*this, *m_imageFolders, *m_imageLibrary);
    m_imagePollTimer = new QTimer(this);
    m_imagePollTimer->setInterval(ImageCreationJob::kPollMs);
    connect(m_imagePollTimer, &QTimer::timeout, this, [this] { m_imageJob->OnPollTick(); });
    m_imageFinishTimer = new QTimer(this);
    m_imageFinishTimer->setInterval(ImageCreationJob::kFinishMs);
    connect(m_imageFinishTimer, &QTimer::timeout, this, [this] { m_imageJob->OnFinishTick(); });
}

void CMainFrame::StartPollTimer()
{
    m_imagePollTimer->start();
}

void CMainFrame::StopPollTimer()
{
    m_imagePollTimer->stop();
}

void CMainFrame::StartFinishTimer()
{
    m_imageFinishTimer->start();
}

void CMainFrame::StopFinishTimer()
{
    m_imageFinishTimer->stop();
}

void CMainFrame::ShowError(const QString& text)
{
    QMessageBox::critical(this, CKDSPDemoApp::kTitle, text);
}

void CMainFrame::RunFilterAction(FrameAction action)
{
    switch (action) {
    case FrameAction::None:
        return;
    // Save As from the filter's key goes through the plugged-in commands, the same path the menu
    // item takes.
    case FrameAction::SaveAs: m_commands->Run(Command::kSaveAs); return;
    case FrameAction::BackgroundSave:
        // exchange sets the save-running flag and returns its old value, so a repeated request
        // while a save runs starts nothing.
        if (m_saveRunning.exchange(1) == 0)
            m_commands->StartBackgroundSave();
        return;
    case FrameAction::Exit: close(); return;
    case FrameAction::NewProject: m_commands->Run(Command::kNewProject); return;
    case FrameAction::OpenProject: m_commands->Run(Command::kOpenProject); return;
    // The filter's build keys also go through StartBuildEntry, so they take the busy flag just as
    // the menu does.
    case FrameAction::Build: StartBuildEntry(Command::kCompile); return;
    case FrameAction::Download: StartBuildEntry(Command::kDownloadToModule); return;
    case FrameAction::ImportDgus: m_commands->Run(Command::kImportDgus); return;
    case FrameAction::ToolFinished: RunArrowCommand(); return;
    // The zoom request is only recorded here, as 1 for out or 2 for in.
    case FrameAction::WheelZoomOut: m_wheelZoomRequest = 1; return;
    case FrameAction::WheelZoomIn: m_wheelZoomRequest = 2; return;
    }
}

// ---- EditorHost, IUserNotifier ----

void CMainFrame::ShowProperties(int code, CObject* object)
{
    // The object pointer travels as an integer, sent to whatever widget the properties dock holds
    // at that moment.
    SendWindowMessage(PropertiesView(), WindowMessage::kShowProperties, code, qintptr(object));
}

void CMainFrame::PostToolFinished()
{
    PostWindowMessage(this, WindowMessage::kElementCreated);
}

void CMainFrame::ObjectRemoved(CObject* object)
{
    m_panes->ObjectRemoved(object);
}

void CMainFrame::ShowMessage(const QString& text)
{
    // Line breaks in the text are normalised before the box shows it.
    QMessageBox::information(this, windowTitle(), NormalizeLineBreaks(text));
}

// ---- window messages ----

bool CMainFrame::event(QEvent* event)
{
    // Events other than CMessageEvent go to QMainWindow unchanged. Message events are accepted and
    // consumed.
    if (event->type() != CMessageEvent::EventType())
        return QMainWindow::event(event);
    auto* message = static_cast<CMessageEvent*>(event);
    message->accept();
    HandleMessage(message->code, message->wParam, message->lParam);
    return true;
}

void CMainFrame::HandleMessage(int code, qintptr wParam, qintptr lParam)
{
    switch (code) {
    case WindowMessage::kSaved: m_commands->ProjectSaved(); return;
    // CFrameProjectCommands ignores this path argument and opens from its own project path
    // reference.
    case WindowMessage::kOpenRememberedProject: m_commands->OpenRememberedProject(m_startProjectPath); return;
    case WindowMessage::kWelcomeCommand: m_commands->WelcomeCommand(int(wParam)); return;
    case WindowMessage::kRefreshElementGeometry:
    case WindowMessage::kRefreshElementGeometry2: {
        // wParam carries the element pointer and lParam the kind. A null element, a zero kind, or
        // an element no longer on an open page is dropped.
        auto* element = reinterpret_cast<CObject*>(wParam);
        if (element && lParam && m_documents->IsElementOpen(element))
            m_panes->RefreshElementGeometry(element, int(lParam));
        return;
    }
    case WindowMessage::kRefillFontLists: m_panes->RefillFontLists(); return;
    case WindowMessage::kLoadingStarted: ShowLoadingDialog(); return;
    case WindowMessage::kCursorInfo: ShowCursorInfo(wParam, lParam); return;
    case WindowMessage::kBuildProgress: ShowBuildPhase(wParam); return;
    case WindowMessage::kRescrollView: Rescroll(reinterpret_cast<CWorkArea*>(wParam)); return;
    case WindowMessage::kRerenderPages: m_documents->RerenderPages(); return;
    default:
        return; // 0x658 and 0x7E8 (handled by the event filter) do nothing here
    }
}

void CMainFrame::ShowCursorInfo(qintptr wParam, qintptr lParam)
{
    // A wParam of -1 clears the position and colour panes.
    if (wParam == -1) {
        m_statusPanes[1]->clear();
        m_statusPanes[2]->clear();
        return;
    }
    // X is in the high 16 bits and Y in the low 16, each divided by the zoom factor. For example,
    // wParam 0x00C80064 at zoom 2 shows ( 100, 50 ).
    const quint32 packed = quint32(wParam);
    m_cursorX = quint16(int((packed >> 16) / m_zoomFactor));
    m_cursorY = quint16(int((packed & 0xFFFF) / m_zoomFactor));
    m_statusPanes[1]->setText(QString::asprintf(" ( %d, %d )", m_cursorX, m_cursorY));
    // For example, lParam 0x00336699 gives red 0x99, green 0x66 and blue 0x33, shown as #996633.
    const quint32 colour = quint32(lParam); // 0x00BBGGRR
    m_statusPanes[2]->setText(
        QString::asprintf(" #%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
}

void CMainFrame::ShowBuildPhase(qintptr phase)
{
    // Phases other than these three leave the status text unchanged.
    if (phase == BuildPhase::kCompiling)
        m_statusPanes[0]->setText(ui().strOutCompiling);
    else if (phase == BuildPhase::kDone)
        m_statusPanes[0]->setText(ui().strOutCompileDoneStatus);
    else if (phase == BuildPhase::kFailed)
        m_statusPanes[0]->setText(ui().strCheckCompileFailedStatus);
}

void CMainFrame::ShowLoadingDialog()
{
    const QString source = m_project.projectFolderPath;
    const QString destination = m_project.workFolderPath;
    // Both folders must exist and the source must hold more than kLoadingMinimumFiles files. For
    // example, 10 files show no dialog and 11 files show one.
    if (!QFileInfo(source).isDir() || !QFileInfo(destination).isDir())
        return;
    const int total = CDlgLoading::CountFiles(source);
    if (total <= kLoadingMinimumFiles)
        return;
    CDlgLoading dialog(total, destination, this);
    dialog.exec();
}

// ---- closing ----

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A build or a busy command still works in the working copy that closing deletes.
    if (m_project.buildRunning || IsBusy() || !m_commands->CloseForExit()) {
        // Ignoring the event keeps the window open. Because of short-circuiting, CloseForExit is
        // asked only when no build runs and the window is not busy.
        event->ignore();
        return;
    }
    event->accept();
}
