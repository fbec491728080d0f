#pragma once
// "Build Font": turns an installed outline font into a module font file for one font slot. The
// user picks the face, size, style, scale, shift and alignment and watches one glyph at real pixel
// size; Generate writes the file on every core into the user's font library and copies it into
// the project, showing the progress. Cancel stops a running generation.
#include <QDialog>
#include <QString>
#include <QTimer>

#include <functional>
#include <future>
#include <memory>

#include "fonts/FontMaker.h"
#include "fonts/FontMakerForm.h"

class CFontPreview;
class FontGeneration;
class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;
class QSpinBox;

class CDlgFontMaker : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPreviewDelayMs = 100;
    static constexpr int kProgressTickMs = 50;

    // `setModified` marks the project modified after a font was written into it.
    CDlgFontMaker(FontMakerMode mode, int cellWidth, int cellHeight, const QString& projectFontFolder,
                  std::function<void()> setModified, QWidget* parent = nullptr);
    ~CDlgFontMaker() override;

    // The new font's name after a successful generation; empty otherwise.
    QString OutputFontName() const { return m_outputName; }
    bool IsGenerating() const { return m_generating; }
    int Total() const { return m_form.Total(); }
    CFontMaker& Maker() { return m_maker; }
    const FontMakerForm& Form() const { return m_form; }

    // The controls, for tests.
    QComboBox* CharacterSetList() const { return m_charset; }
    QComboBox* CountryList() const { return m_country; }
    QComboBox* CodePageList() const { return m_codePage; }
    QCheckBox* CodePageBox() const { return m_codePageBox; }
    QComboBox* FaceList() const { return m_face; }
    QComboBox* HighByteList() const { return m_high; }
    QComboBox* LowByteList() const { return m_low; }
    QSpinBox* SizeEdit() const { return m_size; }
    QSpinBox* XScaleEdit() const { return m_xScale; }
    QSpinBox* YScaleEdit() const { return m_yScale; }
    QSpinBox* XShiftEdit() const { return m_xShift; }
    QSpinBox* YShiftEdit() const { return m_yShift; }
    QCheckBox* CenteredBox() const { return m_centred; }
    QCheckBox* BottomedBox() const { return m_bottomed; }
    QCheckBox* ReverseBox() const { return m_reverse; }
    QPushButton* GenerateButton() const { return m_generate; }
    QPushButton* CancelButton() const { return m_cancel; }
    QProgressBar* Progress() const { return m_progress; }
    CFontPreview* Preview() const { return m_preview; }

    void RefreshPreview();
    void OnGenerate();
    void OnCancel();
    // The progress timer's tick: moves the bar, and ends the generation once the file is there.
    void OnProgressTick();

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void Connect();
    void Setup();
    void SetCharset(int makerType);
    void ApplyCodeTables();
    void EnableControls(bool on);
    void ShowValues();
    void OnCodePageClicked(bool ticked);
    void OnCharsetChanged();
    void OnFaceChanged();
    void OnSizeChanged();
    void OnScaleChanged(QSpinBox* edit, double& scale);
    void OnXShiftChanged();
    void OnYShiftChanged();
    void OnStyleClicked();
    void OnCentredClicked(bool ticked);
    void OnBottomedClicked(bool ticked);
    void OnReverseClicked(bool ticked);
    void OnDefault();
    void FinishGeneration(bool written);
    void GenerationFailed();
    // Stops the workers and waits for them; true when they had written the file all the same.
    bool StopGeneration();

    FontMakerForm m_form;
    CFontMaker m_maker;
    QString m_projectFontFolder;
    std::function<void()> m_setModified;
    QString m_outputName;
    bool m_generating = false;
    QString m_pendingName; // the name the running generation writes
    QString m_pendingPath;
    std::unique_ptr<FontGeneration> m_generation;
    std::future<bool> m_worker;
    QTimer m_previewTimer;
    QTimer m_progressTimer;

    QSpinBox* m_width = nullptr;
    QSpinBox* m_height = nullptr;
    QComboBox* m_charset = nullptr;
    QComboBox* m_country = nullptr;
    QCheckBox* m_codePageBox = nullptr;
    QComboBox* m_codePage = nullptr;
    CFontPreview* m_preview = nullptr;
    QComboBox* m_high = nullptr;
    QComboBox* m_low = nullptr;
    QComboBox* m_face = nullptr;
    QSpinBox* m_size = nullptr;
    QCheckBox* m_italic = nullptr;
    QCheckBox* m_bold = nullptr;
    QSpinBox* m_xScale = nullptr;
    QSpinBox* m_yScale = nullptr;
    QSpinBox* m_xShift = nullptr;
    QSpinBox* m_yShift = nullptr;
    QCheckBox* m_centred = nullptr;
    QCheckBox* m_bottomed = nullptr;
    QCheckBox* m_reverse = nullptr;
    QPushButton* m_default = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_generate = nullptr;
    QPushButton* m_cancel = nullptr;
};
