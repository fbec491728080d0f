#pragma once
// "Animation Property": the frames of one animation package. The user imports frame pictures,
// orders and deletes frames, plays a preview and on OK writes the frames into the package (the
// frame list itself is CAnimationFrames; this dialog shows and drives it).
#include <QDialog>
#include <QTimer>

#include <memory>

#include "resources/AnimationFrames.h"

class CAniPackage;
class CProjectManager;
class ITreeFileDialogs;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

class CAniProperty : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMinInterval = 100;
    static constexpr int kMaxInterval = 2000;
    static constexpr QSize kPreviewSize{160, 120};

    // Edits the package in place; OK (Accepted) means it was changed. Frames are chosen through
    // files.
    CAniProperty(CAniPackage& package, CProjectManager& project, ITreeFileDialogs& files, QWidget* parent = nullptr);
    ~CAniProperty() override;

    CAnimationFrames& Frames() { return *m_frames; }
    QListWidget* List() const { return m_list; }
    QLabel* PreviewControl() const { return m_preview; }
    QTimer& PlayTimer() { return m_timer; }
    bool AutoPlaying() const;

    // The buttons, as a click runs them.
    void ImportImages();
    void MoveUp();
    void MoveDown();
    void DeleteFrame();
    void SetAutoPlay(bool on);
    void OnOk();
    void OnCancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    QPushButton* AddButton(const QString& text, const char* name);
    void FillList(int selected);
    void ShowSize();
    void ShowFrame(int index);
    void OnTick();
    void ShowWarning();

    CProjectManager& m_project;
    ITreeFileDialogs& m_files;
    std::unique_ptr<CAnimationFrames> m_frames;
    QTimer m_timer;
    QLineEdit* m_id = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_import = nullptr;
    QCheckBox* m_noSizeLimitation = nullptr;
    QLabel* m_warning = nullptr;
    QLabel* m_preview = nullptr;
    QSpinBox* m_interval = nullptr;
    QCheckBox* m_autoPlay = nullptr;
    bool m_closing = false;
};
