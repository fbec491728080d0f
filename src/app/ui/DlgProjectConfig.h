#pragma once
// "Project Setting": the module's power-on settings of the open project. The dialog shows a
// ProjectSettingsForm and forwards the user's moves to it; Close stores them, Esc leaves
// everything but the two header boxes, which write at their click.
#include <QDialog>

#include "app/ProjectSettingsForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class CDlgProjectConfig : public QDialog {
    Q_OBJECT
public:
    explicit CDlgProjectConfig(CProjectManager& project, QWidget* parent = nullptr);

    // Runs the dialog modally over the parent when a project is open.
    static void Run(CProjectManager& project, QWidget* parent);

    QComboBox* StartPageList() const { return m_startPage; }
    QSlider* BacklightSlider() const { return m_backlight; }
    QSlider* DimLevelSlider() const { return m_dimLevel; }
    QSlider* BuzzerSlider() const { return m_buzzer; }
    QLabel* BacklightLabel() const { return m_backlightValue; }
    QLabel* DimLevelLabel() const { return m_dimLevelValue; }
    QLabel* BuzzerLabel() const { return m_buzzerValue; }
    QLineEdit* DelayEdit() const { return m_delay; }
    QComboBox* RtcList() const { return m_rtc; }
    QComboBox* BaudList() const { return m_baud; }
    QComboBox* AddressList() const { return m_address; }
    QCheckBox* AckBox() const { return m_ack; }
    QCheckBox* TouchLockBox() const { return m_touchLock; }
    QCheckBox* UpsideDownBox() const { return m_upsideDown; }
    QPushButton* DefaultButton() const { return m_default; }
    QPushButton* CloseButton() const { return m_close; }

private:
    QSlider* MakeLevelSlider();
    void ShowForm();
    void CloseDialog();

    ProjectSettingsForm m_form;
    QComboBox* m_startPage;
    QSlider* m_backlight;
    QSlider* m_dimLevel;
    QSlider* m_buzzer;
    QLabel* m_backlightValue;
    QLabel* m_dimLevelValue;
    QLabel* m_buzzerValue;
    QLineEdit* m_delay;
    QComboBox* m_rtc;
    QComboBox* m_baud;
    QComboBox* m_address;
    QCheckBox* m_ack;
    QCheckBox* m_touchLock;
    QCheckBox* m_upsideDown;
    QPushButton* m_default;
    QPushButton* m_close;
};
