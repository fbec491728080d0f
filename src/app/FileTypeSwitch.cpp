/*
 * Recognises the two file-type switches in the program's arguments and runs the matching
 * FileAssociation call with the setup the caller builds. The call's result becomes the process
 * exit code.
 */
#include "app/FileTypeSwitch.h"

#include <cstdio>

namespace {

const QString kRegister = QStringLiteral("--register-file-type");
const QString kUnregister = QStringLiteral("--unregister-file-type");

} // namespace

bool IsFileTypeSwitch(const QStringList& arguments)
{
    return arguments.size() > 1 && (arguments.at(1) == kRegister || arguments.at(1) == kUnregister);
}

int RunFileTypeSwitch(const QStringList& arguments, const std::function<FileAssociation::Setup()>& makeSetup)
{
    // RunFileTypeSwitch expects IsFileTypeSwitch to have passed. It reads arguments.at(1), so at
    // least two arguments must be present. Any value other than the register switch is treated as
    // unregister.
    const bool registering = arguments.at(1) == kRegister;
    const FileAssociation::Setup setup = makeSetup();
    if (registering ? FileAssociation::Register(setup) : FileAssociation::Unregister(setup))
        return 0;
    std::fprintf(stderr, "qvl-editor: the project-file association could not be %s\n",
                 registering ? "written" : "removed");
    return 1;
}
