/*
 * Builds the small parts the resource dialogs share: a validator limited to a set of characters,
 * digit-only number edits, a callback that shows a message box over a dialog, and a row of buttons
 * pushed to the right by a stretch.
 */
#include "resources/ui/DialogParts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QValidator>

namespace {

class CharacterValidator : public QValidator {
public:
    CharacterValidator(const QString& characters, bool upperCase, QObject* parent)
        : QValidator(parent), m_characters(characters), m_upperCase(upperCase)
    {
    }

    State validate(QString& input, int&) const override
    {
        // A single character outside the set makes the whole text Invalid, so the edit refuses
        // that keystroke or paste as a whole.
        for (const QChar c : input)
            if (!m_characters.contains(c))
                return Invalid;
        if (m_upperCase)
            input = input.toUpper();
        return Acceptable;
    }

private:
    QString m_characters;
    bool m_upperCase;
};

} // namespace

namespace DialogParts {

void AcceptOnly(QLineEdit* edit, const QString& characters, bool upperCase)
{
    // The validator is parented to the edit, so it is deleted together with the edit.
    edit->setValidator(new CharacterValidator(characters, upperCase, edit));
}

QLineEdit* NumberEdit(int value, int maxLength, QWidget* parent)
{
    auto* edit = new QLineEdit(QString::number(value), parent);
    edit->setMaxLength(maxLength);
    AcceptOnly(edit, kDigits);
    return edit;
}

quint64 NumberOf(const QLineEdit* edit)
{
    // toULongLong gives 0 for empty text and for text that does not fit in 64 bits.
    return edit->text().toULongLong();
}

std::function<void(const QString&)> MessageBoxOf(QDialog* dialog)
{
    return [dialog](const QString& text) { QMessageBox::information(dialog, dialog->windowTitle(), text); };
}

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace DialogParts
