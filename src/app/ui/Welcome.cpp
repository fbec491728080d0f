/*
 * Shows the welcome dialog. Two picture buttons ask for a new project or an opened project, and a
 * history list offers remembered projects. Each choice closes the dialog with accept and posts a
 * window message to the main frame, which does the actual work. A history pick first writes the
 * chosen file into the caller's project path string. An entry that no longer leads to a file is
 * removed from both the history and the list.
 */
#include "app/ui/Welcome.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ProjectCommands.h"
#include "common/Multilingual.h"
#include "platform/WindowMessages.h"
#include "project/ProjectFolderSwap.h"

namespace {

constexpr QSize kButtonPicture(128, 64);

} // namespace

QPixmap CWelcome::ButtonPicture(const QString& text, int language)
{
    // Only English and Chinese get a picture; in any other language the buttons get an icon made
    // from a null pixmap and are left with only their tooltips.
    if (language != kLanguageEnglish && language != kLanguageChinese)
        return QPixmap();
    QPixmap picture(kButtonPicture);
    picture.fill(QColor(0x3A6EB5));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    // The text wraps inside a 4-pixel margin, so a long label takes more than one line instead of
    // being cut off.
    painter.drawText(picture.rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, text);
    return picture;
}

CWelcome::CWelcome(QObject* mainFrame, QString& projectPath, QWidget* parent)
    : QDialog(parent)
    , m_mainFrame(mainFrame)
    , m_projectPath(projectPath)
    , m_list(new QListWidget(this))
    , m_new(new QToolButton(this))
    , m_openProject(new QToolButton(this))
    , m_open(new QPushButton(this))
{
    const UiTexts& t = ui();
    const int language = CMultilingual::CurrentLanguage();
    setObjectName(QStringLiteral("Welcome"));
    setWindowTitle(t.strDlgWelcome);
    // The default way of reporting a missing file; SetMessageBox can replace it.
    m_showMessage = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };

    // Both picture buttons are set up the same way: an icon the size of the picture, the same text
    // as the tooltip, and a flat look until hovered.
    for (auto [button, text] : {std::pair{m_new, t.strTipNewProject}, std::pair{m_openProject, t.strTipOpenProject}}) {
        button->setIconSize(kButtonPicture);
        button->setIcon(QIcon(ButtonPicture(text, language)));
        button->setToolTip(text);
        button->setAutoRaise(true);
    }
    auto* history = new QGroupBox(t.strDlgHistory, this);
    auto* historyLayout = new QVBoxLayout(history);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    historyLayout->addWidget(m_list);
    m_open->setText(t.strDlgOpen);
    auto* cancel = new QPushButton(t.strDlgCancel, this);

    auto* top = new QHBoxLayout;
    top->addWidget(m_new);
    top->addWidget(m_openProject);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_open);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(history);
    layout->addLayout(buttons);
    resize(520, 360);

    connect(m_new, &QToolButton::clicked, this, [this] { Request(ProjectCommands::kWelcomeNew); });
    connect(m_openProject, &QToolButton::clicked, this, [this] { Request(ProjectCommands::kWelcomeOpen); });
    connect(m_open, &QPushButton::clicked, this, &CWelcome::OpenSelected);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CWelcome::OpenSelected);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    FillList();
}

void CWelcome::FillList()
{
    m_history.Load();
    m_list->clear();
    const QStringList entries = m_history.Entries();
    // An empty history shows a single kNoneLine entry, so the list always has a row 0 to select.
    m_list->addItems(entries.isEmpty() ? QStringList{kNoneLine} : entries);
    // Long paths scroll sideways (the list's scroll bar follows the widest line).
    m_list->setCurrentRow(0);
}

void CWelcome::OpenSelected()
{
    QListWidgetItem* item = m_list->currentItem();
    // Needs an item that is both current and selected; a current row whose selection was cleared
    // opens nothing.
    if (!item || !item->isSelected())
        return;
    const QString text = item->text();
    // A save stopped half-way may have left the project folder under another name; only a file
    // is a project file: a folder of that name is as good as a missing file.
    const QString file = text != kNoneLine ? ProjectFolderSwap::RecoverProjectFile(text) : QString();
    if (QFileInfo(file).isFile()) {
        // The path is stored before the dialog closes and the message is posted, so the main frame
        // finds it when it handles the message.
        m_projectPath = file;
        accept();
        PostWindowMessage(m_mainFrame, WindowMessage::kOpenRememberedProject);
        return;
    }
    // A missing project is reported, then removed from the history and the list; the kNoneLine
    // entry is removed without a message.
    if (text != kNoneLine)
        m_showMessage(ui().strDlgFileDoesNotExist);
    m_history.Remove(text);
    delete item;
}

void CWelcome::Request(int code)
{
    // The dialog closes before the request is posted; the main frame acts on the request later,
    // once the message is processed.
    accept();
    PostWindowMessage(m_mainFrame, WindowMessage::kWelcomeCommand, code);
}

void CWelcome::keyPressEvent(QKeyEvent* event)
{
    // Return or Enter while the list has focus opens the chosen entry, instead of going to the
    // dialog's default key handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_list->hasFocus()) {
        OpenSelected();
        return;
    }
    QDialog::keyPressEvent(event);
}
