/*
 * Builds the animation property dialog and drives a CAnimationFrames list through it. The
 * constructor lays out the ID and size fields, the frame list with its move, delete and import
 * buttons, the size-limit box with its warning, and a preview group with interval and auto-play.
 * Every edit goes to m_frames first, then FillList rebuilds the list widget from
 * m_frames->Frames(), so the list follows the frames' order. Selecting a row paints that frame;
 * the play timer moves the selection through m_frames->Tick(), and that selection change paints
 * the preview. OK stops play and asks m_frames->Accept(); Cancel, Esc and the close box all reach
 * OnCancel, which calls m_frames->Cancel().
 */
#include "resources/ui/AniProperty.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/Multilingual.h"
#include "project/ProjectManager.h"
#include "resources/TreeFileDialogs.h"

namespace {

// Read-only edits at most 70 pixels wide, carrying an object name so they can be looked up by it.
QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setMaximumWidth(70);
    return edit;
}

} // namespace

CAniProperty::CAniProperty(CAniPackage& package, CProjectManager& project, ITreeFileDialogs& files, QWidget* parent)
    : QDialog(parent)
    , m_project(project)
    , m_files(files)
    , m_frames(std::make_unique<CAnimationFrames>(package, project.GetResourceContext()))
{
    setWindowTitle(ui().strDlgAnimationProperty);
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    auto* sizes = new QHBoxLayout;
    m_id = ReadOnlyEdit(this, "Id");
    m_width = ReadOnlyEdit(this, "W");
    m_height = ReadOnlyEdit(this, "H");
    // One row of label and edit pairs, in the order ID, W, H.
    for (const auto& [text, edit] : {std::pair{"ID:", m_id}, std::pair{"W:", m_width}, std::pair{"H:", m_height}}) {
        sizes->addWidget(new QLabel(QLatin1String(text), this));
        sizes->addWidget(edit);
    }
    left->addLayout(sizes);
    auto* listRow = new QHBoxLayout;
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("Frames"));
    listRow->addWidget(m_list);
    auto* moves = new QVBoxLayout;
    m_up = AddButton(QStringLiteral("↑"), "Up");
    m_down = AddButton(QStringLiteral("↓"), "Down");
    moves->addStretch();
    moves->addWidget(m_up);
    moves->addWidget(m_down);
    moves->addStretch();
    listRow->addLayout(moves);
    left->addLayout(listRow);
    auto* edits = new QHBoxLayout;
    m_delete = AddButton(ui().strCtxDelete, "Delete");
    m_import = AddButton(ui().strDlgImportImages, "ImportImages");
    edits->addWidget(m_delete);
    edits->addWidget(m_import);
    left->addLayout(edits);
    m_noSizeLimitation = new QCheckBox(ui().strDlgNoSizeLimitation, this);
    m_noSizeLimitation->setObjectName(QStringLiteral("NoSizeLimitation"));
    left->addWidget(m_noSizeLimitation);
    // Carriage returns are removed from the text before the label shows it; the label is visible
    // only while the size-limit box is checked (ShowWarning).
    m_warning = new QLabel(QString(ui().strDlgWarningOverSizedMultipleAnimationOnScreenMightAffectDisplayPerformance)
                               .remove(u'\r'),
                           this);
    m_warning->setObjectName(QStringLiteral("Warning"));
    left->addWidget(m_warning);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* group = new QGroupBox(ui().strDlgPreview, this);
    auto* groupLayout = new QVBoxLayout(group);
    m_preview = new QLabel(group);
    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setFixedSize(kPreviewSize);
    m_preview->setFrameShape(QFrame::Box);
    groupLayout->addWidget(m_preview);
    auto* intervalRow = new QHBoxLayout;
    m_interval = new QSpinBox(group);
    m_interval->setObjectName(QStringLiteral("Interval"));
    m_interval->setRange(kMinInterval, kMaxInterval);
    // The spin box starts at 100 ms, and its range matches the "( 100ms - 2000ms )" hint below it.
    m_interval->setValue(kMinInterval);
    intervalRow->addWidget(m_interval);
    intervalRow->addWidget(new QLabel(QStringLiteral("ms"), group));
    groupLayout->addLayout(intervalRow);
    groupLayout->addWidget(new QLabel(QStringLiteral("( 100ms - 2000ms )"), group));
    m_autoPlay = new QCheckBox(ui().strDlgAutoPlay, group);
    m_autoPlay->setObjectName(QStringLiteral("AutoPlay"));
    groupLayout->addWidget(m_autoPlay);
    right->addWidget(group);
    right->addStretch();
    auto* ok = new QPushButton(ui().strDlgOk, this);
    ok->setObjectName(QStringLiteral("Ok"));
    ok->setDefault(true);
    auto* cancel = AddButton(ui().strDlgCancel, "Cancel");
    right->addWidget(ok);
    right->addWidget(cancel);
    layout->addLayout(right);

    // FillList blocks this signal while it rebuilds the list, so only a selection the user or
    // OnTick makes repaints the preview.
    connect(m_list, &QListWidget::currentRowChanged, this, &CAniProperty::ShowFrame);
    connect(m_up, &QPushButton::clicked, this, &CAniProperty::MoveUp);
    connect(m_down, &QPushButton::clicked, this, &CAniProperty::MoveDown);
    connect(m_delete, &QPushButton::clicked, this, &CAniProperty::DeleteFrame);
    connect(m_import, &QPushButton::clicked, this, &CAniProperty::ImportImages);
    // The box is connected through clicked, not toggled, so the setChecked from the package's
    // state below does not write back into m_frames.
    connect(m_noSizeLimitation, &QCheckBox::clicked, this, [this](bool on) {
        m_frames->SetNoSizeLimitation(on);
        ShowWarning();
    });
    // SetAutoPlay calls setChecked itself, which does not emit clicked, so the call does not loop.
    connect(m_autoPlay, &QCheckBox::clicked, this, &CAniProperty::SetAutoPlay);
    connect(ok, &QPushButton::clicked, this, &CAniProperty::OnOk);
    connect(cancel, &QPushButton::clicked, this, &CAniProperty::OnCancel);
    connect(&m_timer, &QTimer::timeout, this, &CAniProperty::OnTick);

    m_id->setText(m_frames->IdText());
    m_noSizeLimitation->setChecked(m_frames->NoSizeLimitation());
    ShowWarning();
    // The list starts with no row selected, so the preview stays empty until a row is chosen.
    FillList(-1);
    ShowSize();
}

CAniProperty::~CAniProperty() = default;

QPushButton* CAniProperty::AddButton(const QString& text, const char* name)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    // Enter belongs to the dialog (OK), whichever button has the focus.
    button->setAutoDefault(false);
    return button;
}

bool CAniProperty::AutoPlaying() const
{
    return m_autoPlay->isChecked();
}

void CAniProperty::FillList(int selected)
{
    // Without the blocker, clear and setCurrentRow would emit currentRowChanged and run ShowFrame
    // during the rebuild.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const CAnimationFrames::Frame& frame : m_frames->Frames()) {
        auto* item = new QListWidgetItem(frame.name, m_list);
        // Each row keeps its frame's origin under Qt::UserRole beside the shown name.
        item->setData(Qt::UserRole, frame.origin);
    }
    // -1 leaves no current row; MoveUp and MoveDown pass back the row that m_frames returned, and
    // that row is selected without repainting the preview.
    m_list->setCurrentRow(selected);
}

void CAniProperty::ShowSize()
{
    m_width->setText(QString::number(m_frames->Width()));
    m_height->setText(QString::number(m_frames->Height()));
}

void CAniProperty::ShowWarning()
{
    m_warning->setVisible(m_frames->NoSizeLimitation());
}

void CAniProperty::ShowFrame(int index)
{
    // No valid index (the end of a preview cycle): the last picture stays.
    if (index < 0 || index >= int(m_frames->Frames().size()))
        return;
    ShowSize();
    // The picture is read from its path on every change of selection; a path that gives no image
    // clears the preview.
    const QImage picture(m_frames->Frames()[size_t(index)].path);
    if (picture.isNull()) {
        m_preview->clear();
        return;
    }
    // The picture is drawn inside PreviewRect on a window-coloured pixmap the size of the label,
    // so the area around it matches the dialog.
    QPixmap shown(m_preview->size());
    shown.fill(palette().color(QPalette::Window));
    QPainter painter(&shown);
    painter.drawImage(CAnimationFrames::PreviewRect(picture.size(), m_preview->size()), picture);
    // The painter is ended before setPixmap so it no longer draws on the pixmap the label takes.
    painter.end();
    m_preview->setPixmap(shown);
}

void CAniProperty::ImportImages()
{
    const QStringList paths = m_files.ChooseFrames();
    // An empty choice, as when the file dialog is cancelled, leaves the frames as they are.
    if (paths.isEmpty())
        return;
    m_frames->Import(paths);
    FillList(-1);
    ShowSize();
}

void CAniProperty::MoveUp()
{
    // currentRow is -1 when no row is selected, and that value is passed on to m_frames as it is.
    FillList(m_frames->MoveUp(m_list->currentRow()));
}

void CAniProperty::MoveDown()
{
    FillList(m_frames->MoveDown(m_list->currentRow()));
}

void CAniProperty::DeleteFrame()
{
    m_frames->Delete(m_list->currentRow());
    FillList(-1);
    ShowSize();
    // The list has no selection after a deletion, so the preview of the deleted frame is cleared.
    m_preview->clear();
}

void CAniProperty::SetAutoPlay(bool on)
{
    // The box is set here too, so a call from OnOk matches what the box shows.
    m_autoPlay->setChecked(on);
    // While playing, the controls that would change the frames are disabled, and so is the
    // interval, which is read only when play starts.
    for (QWidget* control : {static_cast<QWidget*>(m_import), static_cast<QWidget*>(m_up),
                             static_cast<QWidget*>(m_down), static_cast<QWidget*>(m_delete),
                             static_cast<QWidget*>(m_interval)})
        control->setEnabled(!on);
    m_frames->ResetPlay();
    if (on)
        m_timer.start(m_interval->value());
    else
        m_timer.stop();
}

void CAniProperty::OnTick()
{
    // Skips a tick that arrives after play stopped or while there are no frames.
    if (!AutoPlaying() || m_frames->Frames().empty())
        return;
    // Selecting the row Tick returns emits currentRowChanged, which runs ShowFrame; a returned
    // index outside the list leaves the last picture shown.
    m_list->setCurrentRow(m_frames->Tick());
}

void CAniProperty::OnOk()
{
    // Play is stopped before the frames are written, so no tick runs while Accept works.
    if (AutoPlaying())
        SetAutoPlay(false);
    if (m_frames->Accept()) {
        // The project is marked as modified only when Accept reports success; a failed Accept
        // closes the dialog as Rejected instead.
        m_project.modified = 1;
        QDialog::accept();
    } else {
        // The base class's reject is called directly so the overridden reject does not run
        // OnCancel as well.
        QDialog::reject();
    }
}

void CAniProperty::OnCancel()
{
    m_timer.stop();
    m_frames->Cancel();
    QDialog::reject();
}

// Esc and the close box reach reject, so they undo the edits just as the Cancel button does.
void CAniProperty::reject()
{
    OnCancel();
}

void CAniProperty::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The key is not passed on to QDialog, which would also press the default OK button and
        // run OnOk a second time.
        OnOk();
        return;
    case Qt::Key_Delete:
        // Delete removes the selected frame only while nothing plays; the key then goes on to the
        // base handler.
        if (!AutoPlaying())
            DeleteFrame();
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}
