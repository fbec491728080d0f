#pragma once
// "Font Setting": the built-in fonts and the font slots of the project, and per slot Select (an
// existing font file), Build (a new one from the font maker) and Remove. A new font name is
// carried into every page, and a Chinese slot asks for a font for its ASCII partner.
#include <QDialog>
#include <QString>

#include <cstdint>

class CFontLibrary;
class IFontSettingHost;
class QPushButton;
class QTableWidget;

class CDlgFont : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSelectCommand = 33007;
    static constexpr int kBuildCommand = 33039;
    static constexpr int kRemoveCommand = 33001;

    CDlgFont(CFontLibrary& library, IFontSettingHost& host, QWidget* parent = nullptr);

    QTableWidget* List() const { return m_list; }
    QPushButton* ImportButton() const { return m_import; }

    // The menu of the selected row at a global position, and its commands.
    void ShowRowMenu(const QPoint& globalPos);
    void OnSelectFont();
    void OnBuildFont();
    void OnRemoveFont();
    void OnImportFont();

private:
    struct SelectedRow {
        std::uint16_t id = 0;
        int cellWidth = 0;
        int cellHeight = 0;
        QString fontFace;
    };
    bool ReadSelectedRow(SelectedRow& row) const;
    int SlotRowOf(std::uint16_t id) const;
    void SetRowFontFace(std::uint16_t id, const QString& text);
    void RefreshPairRow(std::uint16_t id, bool clear);
    // Assigns the font to the slot, shows it and tells the main window; false when the name is
    // held by another slot (after the message) or the slot does not take it.
    bool AssignFont(std::uint16_t id, const QString& fontName);
    void AfterNewFont(std::uint16_t id, const QString& oldFont, const QString& newFont);
    void AskAsciiFont(std::uint16_t asciiId);
    QString ChooseFont(std::uint16_t id, int cellWidth, int cellHeight);
    void Post(int message);
    void ShowMessage(const QString& text);

    CFontLibrary& m_library;
    IFontSettingHost& m_host;
    QTableWidget* m_list;
    QPushButton* m_remove;
    QPushButton* m_import;
    QPushButton* m_close;
};
