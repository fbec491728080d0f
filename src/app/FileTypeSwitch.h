#pragma once
// The installer's step of the project-file association, as switches of the program itself:
// "--register-file-type" makes the association, "--unregister-file-type" removes it. Neither
// shows a window.
#include <QStringList>

#include <functional>

#include "platform/FileAssociation.h"

// Whether the first argument after the program is one of the two switches.
bool IsFileTypeSwitch(const QStringList& arguments);

// Runs the switch with the association the setup maker gives: the program's exit code, 0 on
// success; on failure a line on stderr and 1.
int RunFileTypeSwitch(const QStringList& arguments, const std::function<FileAssociation::Setup()>& makeSetup);
