/*
 * Collects a new project's name, folder and screen size. Picking a size refills the model list
 * with that size's models, and the model chosen sets both GUI flags in the shared ProjectIniFlags.
 * The folder browser, the overwrite question and the message box go through replaceable functions,
 * which tests swap out. On OK the name and folder are checked, an existing target is removed if
 * the user agrees, the folder is stored in "editor.ini", and Choice() then returns the final
 * values.
 */
#include "app/ui/DlgCreateProject.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/EditorIni.h"
#include "app/ScreenSizes.h"
#include "common/Multilingual.h"
#include "platform/Folders.h"
#include "platform/PathComponent.h"
#include "project/ProjectConfig.h"
#include "project/ProjectManager.h"

namespace {

// For 800 this gives "800 Pixels".
QString PixelsText(int value)
{
    return QStringLiteral("%1 Pixels").arg(value);
}

} // namespace

CDlgCreateProject::CDlgCreateProject(ProjectIniFlags& flags, QWidget* parent)
    : QDialog(parent)
    , m_flags(flags)
    , m_name(new QLineEdit(this))
    , m_folder(new QLineEdit(this))
    , m_browse(new QPushButton(QStringLiteral("..."), this))
    , m_sizes(new QComboBox(this))
    , m_models(new QComboBox(this))
    , m_widthValue(new QLabel(this))
    , m_heightValue(new QLabel(this))
    , m_ok(new QPushButton(ui().strDlgOk, this))
{
    const UiTexts& t = ui();
    setWindowTitle(t.strDlgNewProject);
    setObjectName(QStringLiteral("DlgCreateProject"));
    // These defaults show real dialogs; the setters in the header replace them.
    m_chooseFolder = [this] {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Select"), m_folder->text());
    };
    m_askOverwrite = [](const QString& text) {
        return QMessageBox::warning(nullptr, ui().strDlgWarning, NormalizeLineBreaks(text),
                                    QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes;
    };
    m_showMessage = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };

    auto* projectBox = new QGroupBox(t.strDlgProject, this);
    auto* projectGrid = new QGridLayout(projectBox);
    projectGrid->addWidget(new QLabel(t.strDlgProjectName, projectBox), 0, 0);
    projectGrid->addWidget(m_name, 0, 1, 1, 2);
    projectGrid->addWidget(new QLabel(t.strDlgCreateAProjectFolderIn, projectBox), 1, 0);
    // Read-only, so only the browse button or "editor.ini" can fill the folder.
    m_folder->setReadOnly(true);
    projectGrid->addWidget(m_folder, 1, 1);
    m_browse->setFixedWidth(32);
    projectGrid->addWidget(m_browse, 1, 2);

    auto* screenBox = new QGroupBox(t.strDlgScreen, this);
    auto* screenGrid = new QGridLayout(screenBox);
    screenGrid->addWidget(new QLabel(t.strDlgScreenSize, screenBox), 0, 0);
    screenGrid->addWidget(m_sizes, 0, 1, 1, 3);
    screenGrid->addWidget(new QLabel(t.strDlgDeviceModel, screenBox), 1, 0);
    screenGrid->addWidget(m_models, 1, 1, 1, 3);
    screenGrid->addWidget(new QLabel(t.strDlgWidth, screenBox), 2, 0);
    screenGrid->addWidget(m_widthValue, 2, 1);
    screenGrid->addWidget(new QLabel(t.strDlgHeight, screenBox), 2, 2);
    screenGrid->addWidget(m_heightValue, 2, 3);

    auto* cancel = new QPushButton(t.strDlgCancel, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(projectBox);
    layout->addWidget(screenBox);
    layout->addLayout(buttons);

    // A list position is the same as a ScreenSizes index, which ChooseSize and SetGuiFlags rely
    // on.
    for (int i = 0; i < ScreenSizes::kCount; ++i)
        m_sizes->addItem(ScreenSizes::EntryText(i));
    m_sizes->setCurrentIndex(ScreenSizes::kDefaultIndex);
    // setCurrentIndex does not emit activated, so the default size is applied by hand. The GUI
    // flags are not set here; they change only when a model is picked or OK is pressed.
    ChooseSize(ScreenSizes::kDefaultIndex);
    m_folder->setText(EditorIni::ReadFolder());

    // activated fires only on a choice made by the user.
    connect(m_sizes, &QComboBox::activated, this, &CDlgCreateProject::ChooseSize);
    connect(m_models, &QComboBox::activated, this, &CDlgCreateProject::ChooseModel);
    connect(m_browse, &QPushButton::clicked, this, &CDlgCreateProject::Browse);
    connect(m_ok, &QPushButton::clicked, this, &CDlgCreateProject::Ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_ok->setDefault(true);
    m_name->setFocus();
}

NewProjectChoice CDlgCreateProject::Choice() const
{
    return {m_name->text(), m_folder->text(), m_width, m_height};
}

// Index 2 gives 480 by 272 with nine models, and the sixth one is selected. Selecting it in code
// does not emit activated, so the flags stay as they were.
void CDlgCreateProject::ChooseSize(int index)
{
    const ScreenSizes::Size& size = ScreenSizes::At(index);
    m_width = size.width;
    m_height = size.height;
    m_widthValue->setText(PixelsText(m_width));
    m_heightValue->setText(PixelsText(m_height));
    m_models->clear();
    m_models->addItems(ScreenSizes::Models(index));
    m_models->setCurrentIndex(size.defaultModel);
}

void CDlgCreateProject::ChooseModel(int)
{
    SetGuiFlags();
}

// Both flags get the same value. Index 2 (landscape) with model 6 gives 1, while index 3
// (portrait) with the same model gives 0.
void CDlgCreateProject::SetGuiFlags()
{
    const int value = ScreenSizes::GuiValue(m_sizes->currentIndex(), m_models->currentIndex());
    m_flags.keyboardFlag = value;
    m_flags.fontFlag = value;
}

void CDlgCreateProject::Browse()
{
    const QString folder = m_chooseFolder();
    if (!folder.isEmpty())
        m_folder->setText(folder);
}

void CDlgCreateProject::Ok()
{
    QString name = m_name->text();
    QString folder = m_folder->text();
    // The name becomes one folder inside the chosen one: "..", "a/b" and the like would aim the
    // overwrite question's delete somewhere else.
    if (name.trimmed().isEmpty() || !IsSinglePathComponent(name)) {
        // The dialog stays open so the user can correct the entry.
        m_showMessage(ui().strDlgPleaseInputAProjectName);
        return;
    }
    if (folder.isEmpty()) {
        m_showMessage(ui().strDlgPleaseSelectADirectory);
        return;
    }
    // Run again so that the flags match the shown model, even when no model was ever picked.
    SetGuiFlags();
    // The check above runs on the full name; only afterwards is the name cut to 64 characters.
    name = name.left(kNameLength);
    folder = WithoutSlash(folder);
    const QString projectFolder = PathInFolder(folder, name);
    const QFileInfo existing(projectFolder);
    // exists() follows links, so a dangling link reports false; isSymLink still catches it.
    if (existing.exists() || existing.isSymLink()) {
        if (!m_askOverwrite(ui().strDlgAWorkspaceWithTheSpecifiedNameAlreadyExistsAtTheSpecifiedLocationAreYouWantToOverwriteTheExistsWorkspace))
            return;
        // Only a real folder is deleted with its contents. A file or a link, even a link to a
        // folder, is removed by itself, so the link's target is left alone.
        if (existing.isDir() && !existing.isSymLink())
            CProjectManager::DeleteFolder(projectFolder);
        else
            QFile::remove(projectFolder);
    }
    // The fields are written back so that Choice() returns the shortened name and the folder
    // without a trailing slash.
    m_name->setText(name);
    m_folder->setText(folder);
    EditorIni::WriteFolder(folder);
    accept();
}
