#pragma once
// "Editor Setting": the picture gammas and the build and download switches. The dialog shows an
// EditorSettingsForm and forwards the user's moves to it; Close stores them.
#include <QDialog>

#include <array>

#include "app/EditorSettingsForm.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;

class CEditorSetting : public QDialog {
    Q_OBJECT
public:
    CEditorSetting(EditorState& state, CProjectManager& project, QWidget* parent = nullptr);

    QSlider* GammaSlider(EditorSettingsForm::Channel channel) const { return m_sliders[channel]; }
    QLabel* GammaLabel(EditorSettingsForm::Channel channel) const { return m_values[channel]; }
    QCheckBox* SwitchBox(EditorSettingsForm::Switch which) const { return m_switches[which]; }
    QPushButton* DefaultButton() const { return m_default; }
    QPushButton* CloseButton() const { return m_close; }

private:
    void ShowGammas();

    EditorSettingsForm m_form;
    std::array<QSlider*, EditorSettingsForm::kChannelCount> m_sliders{};
    std::array<QLabel*, EditorSettingsForm::kChannelCount> m_values{};
    std::array<QCheckBox*, EditorSettingsForm::kSwitchCount> m_switches{};
    QPushButton* m_default;
    QPushButton* m_close;
};
