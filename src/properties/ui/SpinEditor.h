#pragma once
// The in-place editor of an integer row with spin buttons: any int32 can be typed and is kept;
// the buttons step only inside the row's range, and neither is enabled for an empty range.
#include <QSpinBox>

class SpinEditor : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinEditor(int low, int high, QWidget* parent = nullptr);

    int low() const { return m_low; }
    int high() const { return m_high; }

    void stepBy(int steps) override;

Q_SIGNALS:
    // A button or arrow key stepped the value.
    void stepped();

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_low;
    int m_high;
};
