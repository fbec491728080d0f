#pragma once
// "New VP Array" / "New Page Array": the name, first running number and size of an array and the
// first address or page id, proposed at the lowest gap the array fits into. The edits keep first
// number + size at most 100; Ok (also Enter) checks the first address and that the whole array
// is free, and a refused entry keeps the dialog open.
#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

#include "resources/VpArrays.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class CDlgNewVpArray : public QDialog {
    Q_OBJECT
public:
    // `used`: the addresses of the kind's VPs or the page ids (UsedArrayValues).
    CDlgNewVpArray(int arrayKind, int displayMode, std::vector<qint64> used, QWidget* parent = nullptr);

    // What Ok accepted; none before, or after Cancel.
    const std::optional<ArrayChoice>& Choice() const { return m_choice; }

    QLineEdit* NameEdit() const { return m_name; }
    QLineEdit* FirstNumberEdit() const { return m_firstNumber; }
    QLineEdit* SizeEdit() const { return m_size; }
    QLineEdit* FirstAddressEdit() const { return m_first; }
    // The spin buttons: up raises the value by one, down lowers it.
    QToolButton* FirstNumberUp() const { return m_firstNumberUp; }
    QToolButton* FirstNumberDown() const { return m_firstNumberDown; }
    QToolButton* SizeUp() const { return m_sizeUp; }
    QToolButton* SizeDown() const { return m_sizeDown; }
    QLabel* FirstAddressLabel() const { return m_firstLabel; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    void SetMessageBox(std::function<void(const QString&)> show) { m_showMessage = std::move(show); }

private:
    int FirstNumber() const;
    int Size() const;
    void ShowCounts(const ArrayCounts& counts);
    void FirstNumberEdited();
    void SizeEdited();
    void StepFirstNumber(int step);
    void StepSize(int step);
    void FirstAddressEdited();
    void ProposeFirstAddress();
    void Ok();

    int m_kind;
    int m_displayMode;
    std::vector<qint64> m_used;
    QLineEdit* m_name;
    QLineEdit* m_firstNumber;
    QToolButton* m_firstNumberUp;
    QToolButton* m_firstNumberDown;
    QLineEdit* m_size;
    QToolButton* m_sizeUp;
    QToolButton* m_sizeDown;
    QLabel* m_firstLabel;
    QLineEdit* m_first;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    std::optional<ArrayChoice> m_choice;
    std::function<void(const QString&)> m_showMessage;
};
