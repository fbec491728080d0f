#pragma once
// The new-project dialog: the project name, the folder to make the project folder in, the screen
// size and the module model. The model sets the project's GUI_KEYBOARD and GUI_FONT at once. On
// OK the folder is remembered in "editor.ini", and an existing project folder of that name is
// deleted when the user agrees to overwrite it.
#include <QDialog>

#include <functional>

#include "app/UserPrompts.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct ProjectIniFlags;

class CDlgCreateProject : public QDialog {
    Q_OBJECT
public:
    static constexpr int kNameLength = 64;

    CDlgCreateProject(ProjectIniFlags& flags, QWidget* parent = nullptr);

    // What OK gave.
    NewProjectChoice Choice() const;

    QLineEdit* NameEdit() const { return m_name; }
    QLineEdit* FolderEdit() const { return m_folder; }
    QPushButton* BrowseButton() const { return m_browse; }
    QComboBox* SizeList() const { return m_sizes; }
    QComboBox* ModelList() const { return m_models; }
    QLabel* WidthLabel() const { return m_widthValue; }
    QLabel* HeightLabel() const { return m_heightValue; }
    QPushButton* OkButton() const { return m_ok; }

    // The questions the dialog asks (tests answer them): the folder browser (empty: cancelled),
    // the overwrite question (true: Yes) and a message box.
    void SetFolderChooser(std::function<QString()> chooser) { m_chooseFolder = std::move(chooser); }
    void SetOverwriteQuestion(std::function<bool(const QString&)> ask) { m_askOverwrite = std::move(ask); }
    void SetMessageBox(std::function<void(const QString&)> show) { m_showMessage = std::move(show); }

private:
    void ChooseSize(int index);
    void ChooseModel(int model);
    void Browse();
    void Ok();
    void SetGuiFlags();

    ProjectIniFlags& m_flags;
    QLineEdit* m_name;
    QLineEdit* m_folder;
    QPushButton* m_browse;
    QComboBox* m_sizes;
    QComboBox* m_models;
    QLabel* m_widthValue;
    QLabel* m_heightValue;
    QPushButton* m_ok;
    int m_width = 0;
    int m_height = 0;
    std::function<QString()> m_chooseFolder;
    std::function<bool(const QString&)> m_askOverwrite;
    std::function<void(const QString&)> m_showMessage;
};
