#pragma once
// "Alloc VP": the address of a new string or number VP, typed in hexadecimal after a fixed prefix
// and previewed while typing. Ok (also Enter) checks the range and the alignment and takes the
// address out of the kind's free pool; a refused value keeps the dialog open.
#include <QDialog>

#include <functional>
#include <optional>

#include "resources/VpCommands.h"

class CAddressFactory;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgManualAllocVP : public QDialog {
    Q_OBJECT
public:
    CDlgManualAllocVP(int displayMode, int vpKind, CAddressFactory& factory, QWidget* parent = nullptr);

    // The reserved address after Ok; none before, or after Cancel.
    const std::optional<ManualVpChoice>& Choice() const { return m_choice; }

    QLineEdit* Edit() const { return m_edit; }
    QLabel* PrefixLabel() const { return m_prefix; }
    QLabel* RangeLabel() const { return m_range; }
    QLabel* PreviewLabel() const { return m_preview; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    // Shows a refusal (a message box by default; tests collect them).
    void SetMessageBox(std::function<void(const QString&)> show) { m_showMessage = std::move(show); }

private:
    void Ok();

    int m_displayMode;
    int m_vpKind;
    CAddressFactory& m_factory;
    QLabel* m_prefix;
    QLineEdit* m_edit;
    QLabel* m_range;
    QLabel* m_preview;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    std::optional<ManualVpChoice> m_choice;
    std::function<void(const QString&)> m_showMessage;
};
