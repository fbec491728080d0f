// The rules of the editor settings dialog: gamma positions, Default, the switches that write at
// once, and Close.
#include "project/ProjectFixture.h"

#include "app/EditorSettingsForm.h"
#include "common/EditorState.h"

namespace {

using Form = EditorSettingsForm;

// Each test gets a fresh EditorState alongside the project from ProjectTest, and builds its form
// over both, so whatever the form writes lands in these two objects.
class EditorSettingsFormTest : public ProjectTest {
protected:
    EditorState state;
};

} // namespace

TEST_F(EditorSettingsFormTest, GammasMapToTrackbarPositions)
{
    // 1.25 falls between trackbar steps. The form still shows position 5 (the one for 1), but its
    // text keeps the exact value, and Close writes it back unchanged.
    state.gammaBlue = 1.25f;
    Form form(state, project);
    EXPECT_EQ(form.Position(Form::kRed), 5);
    EXPECT_EQ(form.GammaText(Form::kRed), QStringLiteral("1"));
    EXPECT_EQ(form.Position(Form::kBlue), 5); // off the eleven steps
    EXPECT_EQ(form.GammaText(Form::kBlue), QStringLiteral("1.25"));

    struct Case {
        int position;
        const char* text;
    };
    // The positions run from 0 to 10 in steps of 0.1 around 1 at position 5: 0 gives 0.5, 10 gives
    // 1.5, and 3 gives 0.5 + 0.3 = 0.8. The last move leaves red at 0.8.
    for (const Case& c : {Case{0, "0.5"}, Case{10, "1.5"}, Case{3, "0.8"}}) {
        form.MoveGamma(Form::kRed, c.position);
        EXPECT_EQ(form.GammaText(Form::kRed), QString::fromUtf8(c.text));
    }
    form.MoveGamma(Form::kGreen, 0);
    form.Close();
    // Close stores only the channels that were moved. Blue was never touched, so it keeps its
    // off-step 1.25 instead of being rounded to position 5.
    EXPECT_EQ(state.gammaRed, 0.8f);
    EXPECT_EQ(state.gammaGreen, 0.5f);
    EXPECT_EQ(state.gammaBlue, 1.25f);
}

TEST_F(EditorSettingsFormTest, DefaultResetsTheGammasOnly)
{
    state.outputDiskImage = 1;
    Form form(state, project);
    form.MoveGamma(Form::kRed, 0);
    form.MoveGamma(Form::kBlue, 9);
    // The output-folder switch is turned off before Default, so the check below shows that Default
    // does not turn it back on.
    form.Click(Form::kOpenOutputFolder, false);
    form.Default();
    for (auto channel : {Form::kRed, Form::kGreen, Form::kBlue}) {
        EXPECT_EQ(form.Position(channel), 5);
        EXPECT_EQ(form.Gamma(channel), 1.0f);
    }
    EXPECT_TRUE(form.IsOn(Form::kOutputDiskImage));
    EXPECT_FALSE(form.IsOn(Form::kOpenOutputFolder));
}

// The form is destroyed without Close, which acts as Esc. Only kSaveBeforeCompile and
// kKeepOrphanBackgrounds reach the state at the moment they are clicked.
TEST_F(EditorSettingsFormTest, TwoSwitchesWriteAtOnceAndTheOthersOnClose)
{
    // Starting the saved answer at 1 lets the test see it cleared.
    state.saveWithoutAsking = 1;
    {
        Form form(state, project);
        form.Click(Form::kSaveBeforeCompile, false);
        // Switching off and back on still clears the saved answer, so clearing it happens on the
        // off-click and is not undone by the on-click.
        form.Click(Form::kSaveBeforeCompile, true);
        form.Click(Form::kKeepOrphanBackgrounds, false);
        // Without Close, this switch and the red gamma move are dropped: the state keeps 0 and
        // 1.0.
        form.Click(Form::kOutputDiskImage, true);
        form.MoveGamma(Form::kRed, 0);
        // Esc.
    }
    EXPECT_EQ(state.saveBeforeCompile, 1);
    EXPECT_EQ(state.saveWithoutAsking, 0); // asked again at the next build
    EXPECT_EQ(state.keepOrphanBackgrounds, 0);
    EXPECT_EQ(state.outputDiskImage, 0);
    EXPECT_EQ(state.gammaRed, 1.0f);
    EXPECT_EQ(project.modified, 0);
}

TEST_F(EditorSettingsFormTest, CloseStoresTheSwitchesAndForgetsTheSaveAnswerWhenSavingIsOff)
{
    struct Case {
        bool saveBeforeCompile;
        qint32 saveWithoutAsking;
    };
    // With save-before-compile on, Close keeps the saved answer at 1. With it off, Close resets
    // the answer to 0.
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        state.saveBeforeCompile = c.saveBeforeCompile ? 1 : 0;
        state.saveWithoutAsking = 1;
        // Resetting modified on each pass makes sure the 1 checked below comes from this pass's
        // Close.
        project.modified = 0;
        Form form(state, project);
        form.Click(Form::kBuildBeforeDownload, false);
        form.Click(Form::kOutputDiskImage, true);
        form.Close();
        EXPECT_EQ(state.saveWithoutAsking, c.saveWithoutAsking);
        EXPECT_EQ(state.buildBeforeDownload, 0);
        EXPECT_EQ(state.outputDiskImage, 1);
        EXPECT_EQ(project.modified, 1); // with no project open too
    }
}
