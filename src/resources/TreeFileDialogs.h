#pragma once
// The files the tree's commands ask the user to choose. The tree pane shows the system's file
// dialogs; tests answer in their place.
#include <QString>

class ITreeFileDialogs {
public:
    virtual ~ITreeFileDialogs() = default;
    // The CSV file to export the VP uses into ("Export VP Address For CSV" proposed, ".csv"
    // added, an existing file replaced only after the user agreed); empty when cancelled.
    virtual QString VpExportPath() = 0;
};
