// The sound device is asked once, when a sound is first wanted: not at the start, not to stop
// sounds, not while the sound effects are switched off.
#include "main/startup/sound_effects.h"
#include "main/startup/globals.h"
#include <gtest/gtest.h>

TEST(SoundEffects, TheSystemIsAskedOnceWhenASoundIsFirstWanted)
{
    const int was = g.bSound, inhibited = g.set.InhSnd;
    g.bSound = -1;
    StopSoundEffects();
    EXPECT_EQ(g.bSound, -1) << "stopping asked the system";
    g.set.InhSnd = 1;
    PlaySoundEffect(L"pushbtn.wav");
    EXPECT_EQ(g.bSound, -1) << "a switched-off effect asked the system";
    g.set.InhSnd = inhibited;

    const bool available = SoundAvailable();
    ASSERT_NE(g.bSound, -1) << "the answer was not kept";
    EXPECT_EQ(available, g.bSound == 1);
    // A kept answer is taken as it stands.
    for (int kept : {0, 1}) {
        g.bSound = kept;
        EXPECT_EQ(SoundAvailable(), kept == 1);
        EXPECT_EQ(g.bSound, kept);
    }
    g.bSound = was;
}
