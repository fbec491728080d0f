#pragma once
// The questions and dialogs the project commands put to the user. The main window shows them as
// modal boxes and dialogs; tests answer them. They are asked on the UI thread only.
#include <QString>

#include <optional>

enum class SaveAnswer { Yes, No, Cancel };

// What the new-project dialog gives on OK (it has set GUI_KEYBOARD and GUI_FONT itself).
struct NewProjectChoice {
    QString name;   // a single path component of 1 to 64 characters
    QString folder; // the folder to make the project folder in, without a trailing "/"
    int width = 0;
    int height = 0;
};

class IUserPrompts {
public:
    virtual ~IUserPrompts() = default;
    // "Do you want to save the current project?" with Yes, No and Cancel.
    virtual SaveAnswer AskSaveProject() = 0;
    // The project file to open; empty when cancelled.
    virtual QString GetOpenPath() = 0;
    // The folder path to save the project as (its last component names the project); empty
    // when cancelled.
    virtual QString GetSaveAsPath() = 0;
    // The new-project dialog; nothing when it was left without OK.
    virtual std::optional<NewProjectChoice> RunNewProjectDialog() = 0;
    // The welcome dialog, modal.
    virtual void RunWelcome() = 0;
    // A message box with an OK button.
    virtual void ShowMessage(const QString& text) = 0;
    // The DGUS conversion dialog, modal (only while no project is open).
    virtual void RunDgusConversion() = 0;
};
