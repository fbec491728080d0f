/*
 * The USB download window lays out the device list, the download controls and the command boxes.
 * It hands every user action and timer tick to a DownloadController it owns. The controller drives
 * the window back through the DownloadWindow methods: showing and hiding, filling the list,
 * progress, label, button, verify box and result boxes. The timer ticks only from StartDownload
 * until StopTimer or destruction. Escape, reject and the window's close all go to the controller's
 * OnClose, so the window hides only when the controller asks.
 */
#include "compiler/ui/DlgUsb.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "common/Multilingual.h"
#include "compiler/ImageLibraryPort.h"
#include "compiler/ui/DlgDownloadStatusBox.h"

CDlgUsb::CDlgUsb(std::function<QString()> outputFolder, const QString& caption, QWidget* parent)
    : QDialog(parent)
    , m_caption(caption)
    , m_devicesGroup(new QGroupBox(this))
    , m_list(new QListWidget(this))
    , m_downloadGroup(new QGroupBox(this))
    , m_commandsGroup(new QGroupBox(this))
    , m_restart(new QCheckBox(this))
    , m_syncClock(new QCheckBox(this))
    , m_verifyBox(new QCheckBox(this))
    , m_start(new QPushButton(this))
    , m_progress(new QProgressBar(this))
    , m_hiddenBar(new QProgressBar(this))
    , m_label(new QLabel(this))
    , m_timer(new QTimer(this))
    , m_library(std::make_unique<LoadedImageLibrary>())
{
    setObjectName(QStringLiteral("DlgUsb"));
    BuildLayout();
    m_restart->setChecked(true);
    m_restart->setEnabled(false);
    m_syncClock->setEnabled(false);
    m_hiddenBar->hide();
    // The range starts at 1, and ShowProgress changes it later as the controller asks.
    m_progress->setRange(1, DownloadController::kProgressMax);
    m_progress->setTextVisible(false); // the bar counts percent, then files: no text suits both
    // Enter and Escape are this window's own keys, never a default button's.
    m_start->setAutoDefault(false);
    m_start->setDefault(false);
    // Only the interval is set here; the ticks begin with StartDownload.
    m_timer->setInterval(kTimerMs);

    // Made before the connections below, whose lambdas dereference it.
    m_controller = std::make_unique<DownloadController>(*this, m_systemDrives, *m_library, std::move(outputFolder));
    connect(m_timer, &QTimer::timeout, this, [this] { m_controller->OnTick(); });
    connect(m_start, &QPushButton::clicked, this, [this] { m_controller->OnStartDownload(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { m_controller->OnSelectionChanged(row); });

    // Sets all texts. The controller exists by now, so its own labels are set too.
    Relabel();
    m_controller->Initialise();
    // The window starts hidden, and ShowWindow shows it.
    hide();
}

CDlgUsb::~CDlgUsb()
{
    // Stopped first, before the controller that its tick calls is destroyed with the other
    // members.
    m_timer->stop();
}

void CDlgUsb::BuildLayout()
{
    m_list->setObjectName(QStringLiteral("ModuleList"));
    m_list->setSortingEnabled(false); // the scanner sorts the entries
    auto* devices = new QVBoxLayout(m_devicesGroup);
    devices->addWidget(m_list);

    auto* download = new QGridLayout(m_downloadGroup);
    download->addWidget(m_verifyBox, 0, 0);
    download->addWidget(m_start, 0, 1);
    download->addWidget(m_label, 1, 0, 1, 2);
    download->addWidget(m_progress, 2, 0, 1, 2);
    download->addWidget(m_hiddenBar, 3, 0, 1, 2);

    auto* commands = new QVBoxLayout(m_commandsGroup);
    commands->addWidget(m_restart);
    commands->addWidget(m_syncClock);

    auto* right = new QVBoxLayout;
    right->addWidget(m_downloadGroup);
    right->addWidget(m_commandsGroup);
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    // The device list takes three fifths of the width and the right column two fifths.
    layout->addWidget(m_devicesGroup, 3);
    layout->addLayout(right, 2);
    resize(720, 280);
}

void CDlgUsb::Relabel()
{
    const UiTexts& t = ui();
    setWindowTitle(t.strDlgDownload);
    m_devicesGroup->setTitle(t.strDlgConnectedLCDDevices);
    m_downloadGroup->setTitle(t.strDlgDownload);
    m_commandsGroup->setTitle(t.strDlgCOMCommands);
    m_restart->setText(t.strDlgRestartDevice);
    m_syncClock->setText(t.strDlgSyncClock);
    m_verifyBox->setText(t.strDlgVerify);
    // The null check lets Relabel run when no controller exists.
    if (m_controller)
        m_controller->Relabel();
}

void CDlgUsb::StartDownload()
{
    m_timer->start();
    // Starts the ticks, then has the controller open the window for a download.
    m_controller->OpenForDownload();
}

bool CDlgUsb::FocusStartIfShown()
{
    // Returns false, without touching focus, while the window is hidden.
    if (!isVisible())
        return false;
    m_start->setFocus();
    return true;
}

// ---- keys and closing ----

void CDlgUsb::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_controller->OnStartDownload(); // also while the button is disabled: the cancel
        event->accept();
        return;
    case Qt::Key_Escape:
        // Escape goes through reject, so it ends in the controller's OnClose just like the close
        // button.
        reject();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CDlgUsb::reject()
{
    // QDialog::reject is not called, so the dialog does not close itself here; closing is left to
    // the controller.
    m_controller->OnClose();
}

void CDlgUsb::closeEvent(QCloseEvent* event)
{
    // The close is ignored so the window stays until the controller decides, which makes the title
    // bar's close behave like Escape.
    event->ignore();
    m_controller->OnClose();
}

// ---- DownloadWindow ----

void CDlgUsb::ShowWindow()
{
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void CDlgUsb::HideWindow()
{
    hide();
    // Activation goes back to the owner so focus does not stay with a hidden window.
    if (QWidget* owner = parentWidget())
        owner->activateWindow();
}

void CDlgUsb::StopTimer()
{
    m_timer->stop();
}

void CDlgUsb::ShowEntries(const QStringList& texts, int selected)
{
    // Signals are blocked so clearing and refilling the list, and setting the row, send no row
    // change to OnSelectionChanged.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    m_list->addItems(texts);
    m_list->setCurrentRow(selected);
}

void CDlgUsb::ShowProgress(int minimum, int maximum, int value)
{
    // The range is set only when it differs, e.g. from 1 to 100. A value of 0 then resets the bar
    // to empty, and 150 shows as 100.
    if (m_progress->minimum() != minimum || m_progress->maximum() != maximum)
        m_progress->setRange(minimum, maximum);
    // The bar stands at its ends for a value outside its range.
    if (value < minimum)
        m_progress->reset();
    else
        m_progress->setValue(std::min(value, maximum));
}

void CDlgUsb::ShowLabel(const QString& text)
{
    m_label->setText(text);
}

void CDlgUsb::ShowButton(const QString& text, bool enabled)
{
    m_start->setText(text);
    m_start->setEnabled(enabled);
}

void CDlgUsb::FocusButton()
{
    m_start->setFocus();
}

void CDlgUsb::EnableVerifyBox(bool enabled)
{
    m_verifyBox->setEnabled(enabled);
}

bool CDlgUsb::VerifyTicked() const
{
    return m_verifyBox->isChecked();
}

void CDlgUsb::ResetHiddenBar()
{
    m_hiddenBar->setValue(0);
}

CDlgDownloadStatusBox* CDlgUsb::ResultBox() const
{
    return m_resultBox;
}

QMessageBox* CDlgUsb::MessageBox() const
{
    return m_messageBox;
}

QWidget* CDlgUsb::BoxParent()
{
    // Result boxes are parented to the owner when there is one, else to this window.
    return parentWidget() ? parentWidget() : this;
}

void CDlgUsb::ShowMessage(const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, m_caption, text, QMessageBox::Ok, this);
    // The box deletes itself when closed. open() shows it window-modal and returns at once.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Kept so that MessageBox() can hand out the box now showing.
    m_messageBox = box;
    box->open();
}

void CDlgUsb::ShowResult(const DownloadResult& result)
{
    auto* box = new CDlgDownloadStatusBox(result, m_caption, BoxParent());
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Kept so that ResultBox() can hand it out; like the message box, it deletes itself on close.
    m_resultBox = box;
    box->open();
}
