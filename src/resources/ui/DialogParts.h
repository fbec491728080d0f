#pragma once
// Parts the resource dialogs share: edits that take only some characters (every other typed
// character is dropped, letters can be shown in upper case), number edits, the message box of a
// refused entry and the row of buttons.
#include <QString>

#include <functional>
#include <initializer_list>

class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace DialogParts {
inline const QString kDigits = QStringLiteral("0123456789");
inline const QString kDigitsAndDot = QStringLiteral("0123456789.");
inline const QString kHexDigitsAndDot = QStringLiteral("0123456789ABCDEFabcdef.");

// The edit takes only the given characters (and the editing keys).
void AcceptOnly(QLineEdit* edit, const QString& characters, bool upperCase = false);
// An edit of digits only showing the value; NumberOf reads it (0 when empty).
QLineEdit* NumberEdit(int value, int maxLength, QWidget* parent);
quint64 NumberOf(const QLineEdit* edit);
// A message box with an Ok button over the dialog, with its caption.
std::function<void(const QString&)> MessageBoxOf(QDialog* dialog);
// The buttons at the right of a row.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);
} // namespace DialogParts
