#pragma once
// Answers for the project commands' questions, counted; a question asked off the UI thread fails
// the test.
#include <gtest/gtest.h>

#include <QStringList>

#include <deque>
#include <optional>
#include <thread>

#include "app/UserPrompts.h"

class FakePrompts : public IUserPrompts {
public:
    std::deque<SaveAnswer> answers;          // for AskSaveProject, Cancel when empty
    QString openPath;                        // what the open dialog gives
    QString saveAsPath;                      // what the save dialog gives
    std::optional<NewProjectChoice> choice;  // what the new-project dialog gives
    int asked = 0, openDialogs = 0, saveDialogs = 0, newDialogs = 0, welcomes = 0, dgusConversions = 0;
    QStringList messages;

    SaveAnswer AskSaveProject() override
    {
        OnUiThread();
        ++asked;
        if (answers.empty())
            return SaveAnswer::Cancel;
        const SaveAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QString GetOpenPath() override
    {
        OnUiThread();
        ++openDialogs;
        return openPath;
    }
    QString GetSaveAsPath() override
    {
        OnUiThread();
        ++saveDialogs;
        return saveAsPath;
    }
    std::optional<NewProjectChoice> RunNewProjectDialog() override
    {
        OnUiThread();
        ++newDialogs;
        return choice;
    }
    void RunWelcome() override
    {
        OnUiThread();
        ++welcomes;
    }
    void ShowMessage(const QString& text) override
    {
        OnUiThread();
        messages << text;
    }
    void RunDgusConversion() override
    {
        OnUiThread();
        ++dgusConversions;
    }

private:
    static void OnUiThread()
    {
        if (std::this_thread::get_id() != uiThread)
            ADD_FAILURE() << "a prompt was asked off the UI thread";
    }

public:
    static inline std::thread::id uiThread = std::this_thread::get_id();
};

