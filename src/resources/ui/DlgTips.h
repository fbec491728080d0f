#pragma once
// "Change ID": warns that every reference follows an id change. Its check box "Show this warning
// next time" writes the application's warning flag at each click, whichever button ends it.
#include <QDialog>

class QCheckBox;

class CDlgTips : public QDialog {
    Q_OBJECT
public:
    // flag: the warning flag the check box writes (none: the box writes nothing but its state).
    explicit CDlgTips(int* flag, QWidget* parent = nullptr);

    // The check box state: 1 checked (as it starts), 0 cleared.
    int ShowNextTime() const { return m_showNextTime; }
    QCheckBox* CheckBox() const { return m_check; }

private:
    int* m_flag;
    int m_showNextTime = 1;
    QCheckBox* m_check = nullptr;
};
