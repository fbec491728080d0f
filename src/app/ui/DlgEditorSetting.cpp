/*
 * Builds the editor settings dialog over an EditorSettingsForm that holds the values: one gamma
 * slider with a value label per colour channel, and one check box per compile switch. Every user
 * move goes to the form first. Slider moves then redraw all gamma controls from the form through
 * ShowGammas, so each slider and its label show what the form kept. Default resets the form and
 * redraws the gammas, and Close has the form store the values before the dialog is accepted.
 */
#include "app/ui/DlgEditorSetting.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "common/Multilingual.h"

CEditorSetting::CEditorSetting(EditorState& state, CProjectManager& project, QWidget* parent)
    : QDialog(parent)
    , m_form(state, project)
    , m_default(new QPushButton(ui().strDlgDefault, this))
    , m_close(new QPushButton(ui().strDlgClose, this))
{
    const UiTexts& t = ui();
    setObjectName(QStringLiteral("EditorSetting"));
    setWindowTitle(t.strDlgEditorSetting);

    auto* gammaBox = new QGroupBox(t.strDlgImageGammaConversion, this);
    auto* gammas = new QGridLayout(gammaBox);
    const QString names[] = {t.strDlgRed, t.strDlgGreen, t.strDlgBlue};
    // Row channel of the grid holds the name, the slider and the value label; e.g. channel 0 fills
    // row 0, columns 0 to 2.
    for (int channel = 0; channel < EditorSettingsForm::kChannelCount; ++channel) {
        auto* slider = new QSlider(Qt::Horizontal, gammaBox);
        slider->setRange(0, EditorSettingsForm::kPositionMax);
        slider->setMinimumWidth(160);
        m_sliders[channel] = slider;
        m_values[channel] = new QLabel(gammaBox);
        // The slider is the label's buddy: the marker in "&Red" becomes its access key.
        auto* name = new QLabel(names[channel] + u':', gammaBox);
        name->setBuddy(slider);
        gammas->addWidget(name, channel, 0);
        gammas->addWidget(slider, channel, 1);
        gammas->addWidget(m_values[channel], channel, 2);
        const auto which = EditorSettingsForm::Channel(channel);
        // valueChanged fires on any value change, by mouse, keyboard or setValue, which is why
        // ShowGammas blocks it while it writes the form's position back.
        connect(slider, &QSlider::valueChanged, this, [this, which](int position) {
            m_form.MoveGamma(which, position);
            ShowGammas();
        });
    }

    auto* optionsBox = new QGroupBox(t.strDlgCompileOptions, this);
    auto* options = new QVBoxLayout(optionsBox);
    const QString switchTexts[] = {t.strDlgOutputProjectImageFile256MByteImage, t.strDlgOpenOutputFolderAfterCompilation,
                                   t.strDlgCompileProjectBeforeDownload, t.strDlgSaveTheProjectBeforeCompilation,
                                   t.strDlgCompileOrphanBackgroundImages};
    for (int which = 0; which < EditorSettingsForm::kSwitchCount; ++which) {
        auto* box = new QCheckBox(switchTexts[which], optionsBox);
        // Each box is set once here; setChecked does not emit clicked, so this reaches no handler.
        box->setChecked(m_form.IsOn(EditorSettingsForm::Switch(which)));
        m_switches[which] = box;
        options->addWidget(box);
        connect(box, &QCheckBox::clicked, this,
                [this, which](bool on) { m_form.Click(EditorSettingsForm::Switch(which), on); });
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_default);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gammaBox);
    layout->addWidget(optionsBox);
    layout->addLayout(buttons);

    // Fills the gamma controls from the form; the sliders are already connected, but ShowGammas
    // blocks their signals.
    ShowGammas();
    connect(m_default, &QPushButton::clicked, this, [this] {
        m_form.Default();
        ShowGammas();
    });
    connect(m_close, &QPushButton::clicked, this, [this] {
        m_form.Close();
        accept();
    });
}

void CEditorSetting::ShowGammas()
{
    for (int channel = 0; channel < EditorSettingsForm::kChannelCount; ++channel) {
        const auto which = EditorSettingsForm::Channel(channel);
        const QSignalBlocker block(m_sliders[channel]); // the form's value, not a user move
        // The blocker lasts to the end of this iteration, so the label is set with the slider
        // still muted; without it, setValue would call MoveGamma again with the form's own
        // position.
        m_sliders[channel]->setValue(m_form.Position(which));
        m_values[channel]->setText(m_form.GammaText(which));
    }
}
