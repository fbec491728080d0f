/*
 * Keeps one menu presenter and one file chooser for the font dialogs, and falls back to
 * QMenu::exec and QFileDialog::getOpenFileName while either is empty.
 */
#include "fonts/ui/FontDialogSeams.h"

#include <QFileDialog>
#include <QMenu>

namespace FontDialogSeams {

namespace {

MenuPresenter& Presenter()
{
    static MenuPresenter presenter;
    return presenter;
}

FileChooser& Chooser()
{
    static FileChooser chooser;
    return chooser;
}

} // namespace

void SetMenuPresenter(MenuPresenter presenter)
{
    Presenter() = std::move(presenter);
}

void SetFileChooser(FileChooser chooser)
{
    Chooser() = std::move(chooser);
}

QAction* PresentMenu(QMenu& menu, const QPoint& globalPos)
{
    // An empty std::function tests false, so only a set presenter replaces the menu's own exec.
    return Presenter() ? Presenter()(menu, globalPos) : menu.exec(globalPos);
}

QString ChooseFile(QWidget* parent, const QString& caption, const QString& filter)
{
    if (Chooser())
        return Chooser()(parent, caption, filter);
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

} // namespace FontDialogSeams
