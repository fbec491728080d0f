/*
 * A frameless spin box for an integer row: the box's own range is all of int, while stepping and
 * the arrows' state follow the row's low and high bounds.
 */
#include "properties/ui/SpinEditor.h"

#include <climits>

#include "properties/PropItem.h"

SpinEditor::SpinEditor(int low, int high, QWidget* parent)
    : QSpinBox(parent), m_low(low), m_high(high)
{
    setRange(INT_MIN, INT_MAX);
    setFrame(false);
    setKeyboardTracking(false);
}

void SpinEditor::stepBy(int steps)
{
    const int stepped = SpinStepped(value(), steps, m_low, m_high);
    // A step that changes nothing emits no stepped signal.
    if (stepped == value())
        return;
    setValue(stepped);
    selectAll();
    Q_EMIT this->stepped();
}

QAbstractSpinBox::StepEnabled SpinEditor::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (SpinCanStepUp(value(), m_low, m_high))
        enabled |= StepUpEnabled;
    if (SpinCanStepDown(value(), m_low, m_high))
        enabled |= StepDownEnabled;
    return enabled;
}
