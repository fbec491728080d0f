/*
 * The form copies the gammas and the switches out of EditorState into its own arrays when it is
 * built. The dialog changes only those copies, and Close writes them all back and marks the
 * project modified. Click is the exception: the save-before-compile and keep-orphan-backgrounds
 * switches reach EditorState at once, so they stay changed even when Close never runs.
 */
#include "app/EditorSettingsForm.h"

#include "common/EditorState.h"
#include "common/ProgramHelpers.h"
#include "project/ProjectManager.h"

namespace {

constexpr float kNeutralGamma = 1.0f;
constexpr int kNeutralPosition = 5;

// Any channel other than kRed or kGreen maps to gammaBlue, kChannelCount included.
float& GammaField(EditorState& state, int channel)
{
    return channel == EditorSettingsForm::kRed ? state.gammaRed
         : channel == EditorSettingsForm::kGreen ? state.gammaGreen
                                                 : state.gammaBlue;
}

qint32& SwitchField(EditorState& state, int which)
{
    switch (which) {
    case EditorSettingsForm::kOutputDiskImage: return state.outputDiskImage;
    case EditorSettingsForm::kOpenOutputFolder: return state.openOutputFolder;
    case EditorSettingsForm::kBuildBeforeDownload: return state.buildBeforeDownload;
    case EditorSettingsForm::kSaveBeforeCompile: return state.saveBeforeCompile;
    // kKeepOrphanBackgrounds and any other value fall to the default case, so SwitchField always
    // returns some field.
    default: return state.keepOrphanBackgrounds;
    }
}

} // namespace

EditorSettingsForm::EditorSettingsForm(EditorState& state, CProjectManager& project)
    : m_state(state), m_project(project)
{
    for (int channel = 0; channel < kChannelCount; ++channel) {
        m_gammas[channel] = GammaField(state, channel);
        // The slider position is derived from the stored gamma through TrackbarPosFromGamma, so
        // the two agree from the start.
        m_positions[channel] = TrackbarPosFromGamma(m_gammas[channel]);
    }
    for (int which = 0; which < kSwitchCount; ++which)
        m_switches[which] = SwitchField(state, which) != 0;
}

QString EditorSettingsForm::GammaText(Channel channel) const
{
    return QString::number(double(m_gammas[channel]), 'g', 6);
}

void EditorSettingsForm::MoveGamma(Channel channel, int position)
{
    m_positions[channel] = position;
    // The gamma always follows the slider; besides Default, MoveGamma is the only way a gamma
    // changes.
    m_gammas[channel] = GammaFromTrackbarPos(position);
}

void EditorSettingsForm::Default()
{
    m_gammas.fill(kNeutralGamma);
    // The neutral pair, gamma 1.0 at position 5, is set directly rather than through
    // GammaFromTrackbarPos. The switches keep their values.
    m_positions.fill(kNeutralPosition);
}

void EditorSettingsForm::Click(Switch which, bool on)
{
    m_switches[which] = on;
    if (which == kSaveBeforeCompile) {
        m_state.saveBeforeCompile = on ? 1 : 0;
        m_state.saveWithoutAsking = 0; // the build asks its save question again
    } else if (which == kKeepOrphanBackgrounds) {
        m_state.keepOrphanBackgrounds = on ? 1 : 0;
    }
}

void EditorSettingsForm::Close()
{
    for (int channel = 0; channel < kChannelCount; ++channel)
        GammaField(m_state, channel) = m_gammas[channel];
    for (int which = 0; which < kSwitchCount; ++which)
        SwitchField(m_state, which) = m_switches[which] ? 1 : 0;
    if (!m_switches[kSaveBeforeCompile])
        m_state.saveWithoutAsking = 0;
    // The flag is set on every Close, even when nothing in the dialog changed.
    m_project.modified = 1;
}
