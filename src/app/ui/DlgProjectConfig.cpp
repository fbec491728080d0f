/*
 * Builds the project settings dialog over a ProjectSettingsForm that holds every value: the start
 * page, three level sliders with number labels, the screen-saver delay, the RTC, baud and address
 * lists, and three check boxes. The lists are filled from the form and ShowForm sets all controls
 * before any handler is connected. Each handler forwards one user change to the form. Slider moves
 * and Default redraw every control from the form. Close has the form store its values and accepts,
 * and Run opens the dialog only for an open project.
 */
#include "app/ui/DlgProjectConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "common/Multilingual.h"
#include "project/ProjectManager.h"

CDlgProjectConfig::CDlgProjectConfig(CProjectManager& project, QWidget* parent)
    : QDialog(parent)
    , m_form(project)
    , m_startPage(new QComboBox(this))
    , m_backlight(MakeLevelSlider())
    , m_dimLevel(MakeLevelSlider())
    , m_buzzer(MakeLevelSlider())
    , m_backlightValue(new QLabel(this))
    , m_dimLevelValue(new QLabel(this))
    , m_buzzerValue(new QLabel(this))
    , m_delay(new QLineEdit(this))
    , m_rtc(new QComboBox(this))
    , m_baud(new QComboBox(this))
    , m_address(new QComboBox(this))
    , m_ack(new QCheckBox(ui().strDlgEnableACK, this))
    , m_touchLock(new QCheckBox(ui().strDlgTouchKeyLocksOnTouch, this))
    , m_upsideDown(new QCheckBox(ui().strDlgUpsideDown, this))
    , m_default(new QPushButton(ui().strDlgDefault, this))
    , m_close(new QPushButton(ui().strDlgClose, this))
{
    const UiTexts& t = ui();
    setObjectName(QStringLiteral("DlgProjectConfig"));
    setWindowTitle(t.strDlgProjectSetting);

    m_startPage->addItems(m_form.StartPages());
    m_rtc->addItems(ProjectSettingsForm::RtcModes());
    m_baud->addItems(ProjectSettingsForm::BaudRates());
    m_address->addItems(ProjectSettingsForm::Addresses());
    // The edit takes at most kDelayDigits characters, and the validator admits digits only; the
    // pattern also accepts an empty text, so the user can leave the field empty.
    m_delay->setMaxLength(ProjectSettingsForm::kDelayDigits);
    m_delay->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_delay));

    auto* startBox = new QGroupBox(t.strDlgStartPage, this);
    auto* startRow = new QHBoxLayout(startBox);
    startRow->addWidget(new QLabel(t.strDlgPage, startBox));
    startRow->addWidget(m_startPage, 1);

    auto* powerBox = new QGroupBox(t.strDlgPowerOnDefaultSetting, this);
    auto* power = new QGridLayout(powerBox);
    // row advances after each line of the power box; the screen-saver group fills one whole row
    // spanning all four columns.
    int row = 0;
    power->addWidget(new QLabel(t.strDlgBacklightBrightness, powerBox), row, 0);
    power->addWidget(m_backlight, row, 1);
    power->addWidget(m_backlightValue, row, 2);
    // The fixed /63 stands only beside the backlight's number; the dim level and buzzer rows show
    // their numbers alone.
    power->addWidget(new QLabel(QStringLiteral("/63"), powerBox), row++, 3);

    auto* saverBox = new QGroupBox(t.strDlgScreenSaverMode, powerBox);
    auto* saver = new QGridLayout(saverBox);
    saver->addWidget(new QLabel(t.strDlgBacklightBrightness, saverBox), 0, 0);
    saver->addWidget(m_dimLevel, 0, 1);
    saver->addWidget(m_dimLevelValue, 0, 2);
    saver->addWidget(new QLabel(t.strDlgDelayTime, saverBox), 1, 0);
    saver->addWidget(m_delay, 1, 1);
    saver->addWidget(new QLabel(t.strDlgSecondS, saverBox), 1, 2);
    power->addWidget(saverBox, row++, 0, 1, 4);

    power->addWidget(new QLabel(t.strDlgBuzzer, powerBox), row, 0);
    power->addWidget(m_buzzer, row, 1);
    power->addWidget(m_buzzerValue, row++, 2);
    power->addWidget(new QLabel(t.strDlgRTCMode, powerBox), row, 0);
    power->addWidget(m_rtc, row++, 1);
    power->addWidget(new QLabel(t.strDlgBaudRate, powerBox), row, 0);
    power->addWidget(m_baud, row, 1);
    power->addWidget(m_ack, row++, 2, 1, 2);
    power->addWidget(new QLabel(t.strDlgAddress, powerBox), row, 0);
    power->addWidget(m_address, row++, 1);
    power->addWidget(m_touchLock, row, 0, 1, 2);
    power->addWidget(m_upsideDown, row++, 2, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_default);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(startBox);
    layout->addWidget(powerBox);
    layout->addLayout(buttons);

    // Runs before any connect below, so setting indices and values here reaches no handler even
    // apart from ShowForm's blockers.
    ShowForm();

    connect(m_startPage, &QComboBox::currentIndexChanged, this, [this](int index) { m_form.SelectStartPage(index); });
    // After a slider move the whole form is shown again, so the number label follows the slider;
    // ShowForm's blockers keep the slider's own setValue from coming back here.
    connect(m_backlight, &QSlider::valueChanged, this, [this](int position) {
        m_form.MoveBacklight(position);
        ShowForm();
    });
    connect(m_dimLevel, &QSlider::valueChanged, this, [this](int position) {
        m_form.MoveDimLevel(position);
        ShowForm();
    });
    connect(m_buzzer, &QSlider::valueChanged, this, [this](int position) {
        m_form.MoveBuzzer(position);
        ShowForm();
    });
    // textEdited fires only for typing, not for ShowForm's setText, so the form is told only of
    // the user's text and no redraw follows.
    connect(m_delay, &QLineEdit::textEdited, this, [this](const QString& text) { m_form.SetDelayText(text); });
    connect(m_rtc, &QComboBox::currentIndexChanged, this, [this](int index) { m_form.SelectRtc(index); });
    connect(m_baud, &QComboBox::currentIndexChanged, this, [this](int index) { m_form.SelectBaud(index); });
    connect(m_address, &QComboBox::currentIndexChanged, this, [this](int index) { m_form.SelectAddress(index); });
    // The ACK box forwards on toggled, which setChecked also emits; ShowForm mutes the box, so
    // only user changes reach SetAck.
    connect(m_ack, &QCheckBox::toggled, this, [this](bool on) { m_form.SetAck(on); });
    // These two boxes forward on clicked, which setChecked does not emit.
    connect(m_touchLock, &QCheckBox::clicked, this, [this](bool on) { m_form.ClickTouchKeyLock(on); });
    connect(m_upsideDown, &QCheckBox::clicked, this, [this](bool on) { m_form.ClickUpsideDown(on); });
    connect(m_default, &QPushButton::clicked, this, [this] {
        m_form.Default();
        ShowForm();
    });
    connect(m_close, &QPushButton::clicked, this, &CDlgProjectConfig::CloseDialog);
}

void CDlgProjectConfig::Run(CProjectManager& project, QWidget* parent)
{
    // Without an open project no dialog and no form are made.
    if (!project.projectOpen)
        return;
    CDlgProjectConfig dialog(project, parent);
    // exec blocks until the dialog ends; the dialog lives on this stack frame and is destroyed on
    // return.
    dialog.exec();
}

QSlider* CDlgProjectConfig::MakeLevelSlider()
{
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setRange(0, ProjectSettingsForm::kLevelMax);
    slider->setMinimumWidth(160);
    return slider;
}

// Every control from the form; the controls' signals are held meanwhile, so that showing the
// form's values is not taken for user moves.
void CDlgProjectConfig::ShowForm()
{
    const QSignalBlocker blocks[] = {QSignalBlocker(m_startPage), QSignalBlocker(m_backlight), QSignalBlocker(m_dimLevel),
                                     QSignalBlocker(m_buzzer),    QSignalBlocker(m_delay),     QSignalBlocker(m_rtc),
                                     QSignalBlocker(m_baud),      QSignalBlocker(m_address),   QSignalBlocker(m_ack),
                                     QSignalBlocker(m_touchLock), QSignalBlocker(m_upsideDown)};
    m_startPage->setCurrentIndex(m_form.StartPageIndex());
    m_backlight->setValue(m_form.Backlight());
    m_dimLevel->setValue(m_form.DimLevel());
    m_buzzer->setValue(m_form.Buzzer());
    m_backlightValue->setText(QString::number(m_form.Backlight()));
    m_dimLevelValue->setText(QString::number(m_form.DimLevel()));
    m_buzzerValue->setText(QString::number(m_form.Buzzer()));
    // Setting the same text again would still reset the edit's cursor and undo history, so the
    // text is replaced only when the form's differs, as after Default.
    if (m_delay->text() != m_form.DelayText())
        m_delay->setText(m_form.DelayText());
    m_rtc->setCurrentIndex(m_form.RtcIndex());
    m_baud->setCurrentIndex(m_form.BaudIndex());
    m_address->setCurrentIndex(m_form.AddressIndex());
    m_ack->setChecked(m_form.Ack());
    m_touchLock->setChecked(m_form.TouchKeyLock());
    m_upsideDown->setChecked(m_form.UpsideDown());
}

void CDlgProjectConfig::CloseDialog()
{
    // The form stores its values before the dialog ends, so they are in place when Run's exec
    // returns.
    m_form.Close();
    accept();
}
