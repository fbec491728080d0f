#pragma once
// The editor's main window: the page windows in the middle, the four toolbars in one top row,
// the status bar with the zoom slider, and the three docking panes (resource tree left, output
// bottom, properties right). It filters every event of the UI thread (the global keys, and the
// block on user input while a build runs), handles the editor's window messages addressed to
// it, and decides when the commands are enabled.
#include <QHash>
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

#include "app/FrameFilter.h"
#include "compiler/ImageCreationJob.h"
#include "editor/EditorHost.h"
#include "project/UserNotifier.h"

class CDlgUsb;
class CFrameEventFilter;
class CImageView;
class ImageLibraryPort;
class ProjectImageFolders;
class COutputWnd;
class CPageElement;
class CProjectManager;
class CWorkArea;
class FrameCommands;
class FrameDocuments;
class FramePanes;
class PageCanvas;
class PageFrame;
class QAction;
class QActionGroup;
class QComboBox;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMenu;
class QSlider;
class QTimer;
class QToolBar;
struct EditorState;

class CMainFrame : public QMainWindow, public EditorHost, public IUserNotifier, public ImageCreationFrame {
    Q_OBJECT
public:
    static constexpr int kWheelZoomMs = 100;
    static constexpr int kStatusPaneCount = 5;

    CMainFrame(CProjectManager& project, EditorState& editorState, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // ---- what plugs into the window ----
    void SetCommands(FrameCommands* commands);
    void SetPanes(FramePanes* panes);
    void SetDocuments(FrameDocuments* documents);
    // The views of the resource-tree and properties docks (an empty view until then). The
    // properties view also receives window message 0x50E.
    void SetResourceTreeView(QWidget* view);
    void SetPropertiesView(QWidget* view);
    // How a folder is opened on the desktop (QDesktopServices by default).
    void SetDesktopOpener(std::function<void(const QUrl&)> opener) { m_openUrl = std::move(opener); }
    void OpenOnDesktop(const QString& folder) { m_openUrl(QUrl::fromLocalFile(folder)); }
    // The editor's settings (the build reads and, through its prompt, changes them).
    EditorState& Settings() { return m_editorState; }

    QMdiArea* MdiArea() const { return m_mdiArea; }
    COutputWnd* OutputPane() const { return m_outputPane; }
    QDockWidget* ResourceDock() const { return m_resourceDock; }
    QDockWidget* PropertiesDock() const { return m_propertiesDock; }
    // The picture preview window, made hidden with the window.
    CImageView* ImageView() const { return m_imageView; }
    // The download window, made hidden with the window and kept as long as it.
    CDlgUsb* DownloadDialog() const { return m_downloadDialog; }
    // The disk image that follows a build; timers 1 (poll) and 911 (finish) drive it.
    ImageCreationJob& ImageJob() { return *m_imageJob; }
    QTimer* ImagePollTimer() const { return m_imagePollTimer; }
    QTimer* ImageFinishTimer() const { return m_imageFinishTimer; }
    QWidget* PropertiesView() const;
    // The toolbars by their ids: 129 Elements, 185 Layout, 186 Standard, 408 Compile.
    QToolBar* ToolBar(int id) const { return m_toolBars.value(id); }
    // A menu or toolbar command by its id (Command::k...); null for an unknown id.
    QAction* Action(int commandId) const { return m_actions.value(commandId); }
    QLabel* StatusPane(int index) const;
    QSlider* ZoomSlider() const { return m_zoomSlider; }
    QComboBox* KindFilterBox() const { return m_kindFilter; }

    // The project file named on the command line (the application's project path).
    void SetStartProjectPath(const QString& path) { m_startProjectPath = path; }
    QString StartProjectPath() const { return m_startProjectPath; }

    // ---- flags shared with the build, the save and the disk image ----
    // Takes the busy flag for a build or download; false when it was already taken.
    bool TryTakeBusy() { return m_busy.exchange(1) == 0; }
    void ReleaseBusy() override { m_busy = 0; }
    bool IsBusy() const override { return m_busy != 0; }
    // The background save clears this when it ends.
    void SaveFinished() { m_saveRunning = 0; }
    bool IsSaveRunning() const { return m_saveRunning != 0; }
    // The disk-image creation's flag: false (nothing started) when an image is being made already.
    bool BeginImageCreation() override { return m_imageRunning.exchange(1) == 0; }
    void EndImageCreation() override { m_imageRunning = 0; }
    bool IsImageRunning() const override { return m_imageRunning != 0; }
    void StartPollTimer() override;
    void StopPollTimer() override;
    void StartFinishTimer() override;
    void StopFinishTimer() override;
    // An error message box with the program's caption.
    void ShowError(const QString& text) override;
    // 0 none, 1 zoom out, 2 zoom in; timer 2 carries it out.
    int WheelZoomRequest() const { return m_wheelZoomRequest; }
    FrameFlags Flags() const;
    // Whether the left Control key is down (the key state the event filter tracks).
    bool IsLeftControlDown() const;

    // ---- commands and state ----
    // The menus, tips, pane titles and status texts in the language; an unknown code keeps the
    // current text tables.
    void ApplyLanguage(int language);
    // Applies a skin id (205 to 219) and stores it in the profile.
    void ApplySkin(int skinId);
    int Skin() const { return m_skin; }
    // Enables the commands and sets the check marks for the current state (also on a timer).
    void UpdateCommandStates();
    // Runs what the event filter decided.
    void RunFilterAction(FrameAction action);

    // ---- element tools, layout commands, kind filter and zoom (MainFrameLayout.cpp) ----
    // The tool flags: the flag of the kind (0 the selection arrow, 100 to 107, 109, 118, 120 to
    // 127) is set and every other cleared; any other code clears them all. The multiple-selection
    // flag is cleared too.
    void SetToolMode(int kind);
    // The kind whose tool flag is set; -1 when none is.
    int ToolMode() const { return m_toolMode; }
    // Set when two or more elements of the current page are selected; enables align and
    // distribute.
    int MultipleSelection() const { return m_multipleSelection; }
    void SetMultipleSelection(int on) override;
    // 1 after Show, 0 after Hide.
    int KindFilterMode() const { return m_kindFilterMode; }
    void SetZoomFactor(float factor) { m_zoomFactor = factor; }
    float PreviousZoomFactor() const { return m_previousZoomFactor; }
    // Set by a slider zoom until the rescroll after it.
    int SliderZoom() const { return m_sliderZoom; }
    // Timer 2: carries out the wheel-zoom request.
    void OnWheelZoomTimer();
    // The current page takes the zoom factor (it then asks for the rescroll); status pane 3
    // shows the factor.
    void ApplyZoom();
    // The page window of the current canvas has become active: the zoom follows its canvas and
    // the properties pane its selection.
    void OnPageActivated();
    // Window message 0x68A: the view of the page scrolls after a zoom.
    void Rescroll(CWorkArea* canvas);

    // EditorHost
    float ZoomFactor() const override { return m_zoomFactor; }
    void ShowProperties(int code, CObject* object) override;
    void PostToolFinished() override;
    void ObjectRemoved(CObject* object) override;
    // IUserNotifier
    void ShowMessage(const QString& text) override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* AddAction(QMenu* menu, int commandId);
    QAction* NewAction(int commandId, const QIcon& icon = QIcon());
    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    void CreateDocks();
    void CreateDownloadAndImage();
    void RelabelMenus();
    void RelabelToolTips();
    void OnCommand(int commandId);
    void StartBuildEntry(int commandId);
    void ToggleWidget(QWidget* widget, int commandId);
    void ToggleAddressDisplay();
    void OpenOutputDirectory();
    void SwitchLanguage(int language);
    void HandleMessage(int code, qintptr wParam, qintptr lParam);
    void ShowCursorInfo(qintptr wParam, qintptr lParam);
    void ShowBuildPhase(qintptr phase);
    void ShowLoadingDialog();
    void RunToolCommand(int kind);
    void RunArrowCommand();
    void AlignSelected(int code);
    void DistributeSelected(int code);
    void CopySelected();
    void PasteElements();
    void FilterKinds(bool show);
    void FillKindFilter();
    void OnSliderMoved(int position);
    void MoveSlider(float factor);
    void UpdateLayoutCommandStates();
    PageFrame* PageFrameOf(const CWorkArea* canvas) const;
    PageCanvas* CurrentPageCanvas() const;
    bool AnyPageOpen() const;

    CProjectManager& m_project;
    EditorState& m_editorState;
    FrameCommands* m_commands;
    FramePanes* m_panes;
    FrameDocuments* m_documents;
    std::function<void(const QUrl&)> m_openUrl;

    QMdiArea* m_mdiArea = nullptr;
    QHash<int, QToolBar*> m_toolBars;
    QHash<int, QAction*> m_actions;
    QHash<int, QMenu*> m_menus; // by top position
    QMenu* m_skinMenu = nullptr;
    QActionGroup* m_toolGroup = nullptr;
    QLabel* m_statusPanes[kStatusPaneCount] = {};
    QSlider* m_zoomSlider = nullptr;
    QComboBox* m_kindFilter = nullptr;
    QDockWidget* m_resourceDock = nullptr;
    COutputWnd* m_outputPane = nullptr;
    QDockWidget* m_propertiesDock = nullptr;
    CImageView* m_imageView = nullptr;
    CDlgUsb* m_downloadDialog = nullptr;
    QTimer* m_imagePollTimer = nullptr;
    QTimer* m_imageFinishTimer = nullptr;
    std::unique_ptr<ImageLibraryPort> m_imageLibrary;
    std::unique_ptr<ProjectImageFolders> m_imageFolders;
    std::unique_ptr<ImageCreationJob> m_imageJob;
    QTimer* m_wheelZoomTimer = nullptr;
    QTimer* m_updateTimer = nullptr;
    std::unique_ptr<CFrameEventFilter> m_filter;

    QString m_startProjectPath;
    int m_skin = 0;
    std::atomic<int> m_busy{0};
    std::atomic<int> m_saveRunning{0};
    std::atomic<int> m_imageRunning{0};
    float m_zoomFactor = 1.0f;
    int m_wheelZoomRequest = 0;
    int m_cursorX = 0; // last cursor position on the page, module pixels
    int m_cursorY = 0;
    int m_toolMode = 0;
    int m_multipleSelection = 0;
    int m_kindFilterMode = 1;
    float m_previousZoomFactor = 1.0f;
    int m_sliderZoom = 0;
    QPoint m_canvasOffset;
};
