#pragma once
#include <QString>

// Messages the project object shows the user in a modal box with an OK button. The main window
// implements it; without one (the build thread's project copy, tests) messages are dropped.
class IUserNotifier {
public:
    virtual ~IUserNotifier() = default;
    virtual void ShowMessage(const QString& text) = 0;
};
