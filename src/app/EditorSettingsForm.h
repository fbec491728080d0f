#pragma once
// The rules of the "Editor Setting" dialog, without widgets: the picture gammas and the five
// build and download switches of the editor state, copied out when the dialog opens and stored
// when it closes through Close. Two switches write at once.
#include <QString>

#include <array>

struct EditorState;
class CProjectManager;

class EditorSettingsForm {
public:
    enum Channel { kRed, kGreen, kBlue, kChannelCount };
    enum Switch {
        kOutputDiskImage,
        kOpenOutputFolder,
        kBuildBeforeDownload,
        kSaveBeforeCompile,   // writes at once and forgets the build's remembered save answer
        kKeepOrphanBackgrounds, // writes at once
        kSwitchCount
    };
    static constexpr int kPositionMax = 10;

    EditorSettingsForm(EditorState& state, CProjectManager& project);

    int Position(Channel channel) const { return m_positions[channel]; }
    float Gamma(Channel channel) const { return m_gammas[channel]; }
    // The gamma as a short decimal: "1", "0.5", "1.25".
    QString GammaText(Channel channel) const;
    bool IsOn(Switch which) const { return m_switches[which]; }

    void MoveGamma(Channel channel, int position);
    void Default(); // the gammas only
    void Click(Switch which, bool on);
    // Stores the gammas and the switches; "save without asking" is cleared when save before
    // compiling is off. Sets the project-modified flag, with or without an open project.
    void Close();

private:
    EditorState& m_state;
    CProjectManager& m_project;
    std::array<float, kChannelCount> m_gammas{};
    std::array<int, kChannelCount> m_positions{};
    std::array<bool, kSwitchCount> m_switches{};
};
