#pragma once
// The font dialogs' context menus and file choosers go through these replaceable functions, so
// that tests pick a menu item or a file. Left empty, the desktop menu and dialog run.
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace FontDialogSeams {

// Shows the menu at the global position and gives the chosen action (null for none).
using MenuPresenter = std::function<QAction*(QMenu& menu, const QPoint& globalPos)>;
// Gives the path of an existing file the user chose, or an empty text.
using FileChooser = std::function<QString(QWidget* parent, const QString& caption, const QString& filter)>;

void SetMenuPresenter(MenuPresenter presenter);
void SetFileChooser(FileChooser chooser);

QAction* PresentMenu(QMenu& menu, const QPoint& globalPos);
QString ChooseFile(QWidget* parent, const QString& caption, const QString& filter);

} // namespace FontDialogSeams
