// The sound player and voice loaded from their module on first use.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "foundation/Exception.h"
#include "ui/training/windows/TrainingMedia.h"

using namespace qorv;

// Exercises the real sound and voice module rather than a fake: it is loaded on demand by the
// player, and a missing module or entry point must surface as an Exception with a readable
// message. No sound file is needed, since the one named does not exist.
TEST(TrainingMedia, TheRealModuleLoadsOnTheFirstSoundAndPlaysNothingFromAMissingFile)
{
    TQtMediaPlayer player;
    player.Stop(); // before any sound: nothing to load
    QTemporaryDir folder;
    QElapsedTimer timer;
    timer.start();
    player.Play(folder.filePath("Missing.wav"), true);
    EXPECT_LT(timer.elapsed(), 10000) << "a file that cannot be played ends the wait";
    player.Play(folder.filePath("Missing.wav"), false);
    player.Stop();
    EXPECT_TRUE(TMediaModule::Program().Resolve("qorv_create_narrator"));
}

TEST(TrainingMedia, AModuleThatCannotBeLoadedIsAClearError)
{
    TMediaModule missing({QStringLiteral("/nonexistent/qorv_training_media")});
    try {
        missing.Resolve("qorv_create_media_player");
        FAIL() << "no error";
    } catch (const Exception &e) {
        // The message gives the module's base name without the folder. Only its beginning is
        // compared, because the reason that follows comes from the system's loader.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("The sound and voice module \"qorv_training_media\" cannot be loaded: ")))
            << e.Message().toStdString();
    }
}

TEST(TrainingMedia, AnEntryPointTheModuleLacksIsAClearError)
{
    try {
        TMediaModule::Program().Resolve("qorv_create_nothing");
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The sound and voice module \"qorv_training_media\" has no entry point \"qorv_create_nothing\""));
    }
}
