/*
 * Test doubles for the download controller, each standing behind one of its interfaces.
 * RecordingDownloadWindow keeps the last value of every setter call, counts the calls that carry
 * no value, and appends messages and results. FakeDriveList hands back whatever drive list the
 * test has put in `drives`. FakeImageLibrary records each start that it accepts and reports the
 * `progress` and `detail` the test sets, but only while it counts as loaded. Because of that, a
 * controller that reads progress or failure detail after calling Unload sees zero or an empty
 * detail.
 */
#pragma once
// Stand-ins for the download window's tests: a window that records what it is told, a list of
// module drives, and an image library whose progress the test sets.
#include "compiler/DownloadController.h"
#include "compiler/ImageLibraryPort.h"

#include <QStringList>

#include <vector>

// The value fields keep only the latest call, so tests see the window's final state. The counters
// and the two lists show how often something happened and in what order.
class RecordingDownloadWindow : public DownloadWindow {
public:
    bool shown = false;
    bool timerStopped = false;
    bool activatedMain = false;
    QStringList entries;
    int selected = -1;
    // barValue starts at -1 so a test can tell that ShowProgress was never called, as opposed to
    // being called with 0.
    int barMinimum = 0, barMaximum = 0, barValue = -1;
    QString label, button;
    bool buttonEnabled = true;
    bool verifyEnabled = true;
    bool verifyTicked = false;
    int hiddenBarResets = 0;
    int focusCount = 0;
    QStringList messages;
    std::vector<DownloadResult> results;

    void ShowWindow() override { shown = true; }
    // Hiding also sets activatedMain, so a test reads "hidden and main window brought forward"
    // from one call.
    void HideWindow() override
    {
        shown = false;
        activatedMain = true;
    }
    void StopTimer() override { timerStopped = true; }
    void ShowEntries(const QStringList& texts, int index) override
    {
        entries = texts;
        selected = index;
    }
    void ShowProgress(int minimum, int maximum, int value) override
    {
        barMinimum = minimum;
        barMaximum = maximum;
        barValue = value;
    }
    void ShowLabel(const QString& text) override { label = text; }
    void ShowButton(const QString& text, bool enabled) override
    {
        button = text;
        buttonEnabled = enabled;
    }
    void FocusButton() override { ++focusCount; }
    void EnableVerifyBox(bool enabled) override { verifyEnabled = enabled; }
    bool VerifyTicked() const override { return verifyTicked; }
    void ResetHiddenBar() override { ++hiddenBarResets; }
    void ShowMessage(const QString& text) override { messages << text; }
    void ShowResult(const DownloadResult& result) override { results.push_back(result); }
};

// Scan returns a copy of `drives`, so a test that clears or changes the vector between calls
// changes what the next scan finds.
class FakeDriveList : public ModuleDriveSource {
public:
    std::vector<ModuleDrive> drives;
    std::vector<ModuleDrive> Scan() override { return drives; }

    // The vendor text is padded with two trailing spaces. capacityClass is 128 for mode 1 and 256
    // for any other mode, and the default mode is 2.
    static ModuleDrive Drive(const std::string& root, const std::string& product = "ABCDEFGHIJKL", int mode = 2)
    {
        ModuleDrive drive;
        drive.root = root;
        drive.vendor = "QELMAR  ";
        drive.product = product;
        drive.capacityClass = mode == 1 ? 128 : 256;
        drive.mode = mode;
        return drive;
    }
};

// Each copy or image start is recorded only when startFailure is empty. A non-empty startFailure
// is returned unchanged as the reason the start failed, and nothing is recorded.
class FakeImageLibrary : public ImageLibraryPort {
public:
    struct Start {
        QString output, root;
        int mode = 0;
    };
    std::vector<Start> copies;
    QStringList images; // "source|image|check|size"
    QString startFailure;
    quint32 progress = 0;
    bool loaded = false;
    int cancels = 0;
    int unloads = 0;
    ImageLibraryFailure detail;
    bool detailAskedWhileLoaded = true;

    QString StartCopy(const QString& output, const QString& root, int mode) override
    {
        if (!startFailure.isEmpty())
            return startFailure;
        copies.push_back({output, root, mode});
        loaded = true;
        // Resetting progress on each accepted start keeps a final code left over from an earlier
        // run from ending the new one at its first tick.
        progress = 0;
        return {};
    }
    QString StartImageFile(const QString& source, const QString& image, const QString& check, int size) override
    {
        if (!startFailure.isEmpty())
            return startFailure;
        images << QStringList{source, image, check, QString::number(size)}.join(u'|');
        loaded = true;
        progress = 0;
        return {};
    }
    quint32 Progress() const override { return loaded ? progress : 0; }
    // Cancel only counts the call and leaves `loaded` true, so unloading after a cancel shows up
    // separately in `unloads`.
    void Cancel() override { ++cancels; }
    void Unload() override
    {
        ++unloads;
        loaded = false;
    }
    ImageLibraryFailure FailureDetail() const override { return loaded ? detail : ImageLibraryFailure{}; }
    bool IsLoaded() const override { return loaded; }
};
