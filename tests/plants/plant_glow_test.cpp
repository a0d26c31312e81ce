// The plant's glow as it evolves: a bright flash, or with reduced motion a soft light only.
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/display_preferences.h"
#include "platform/render/sprite_view.h"
#include "sill_fixture.h"

using namespace mossle;

TEST(PlantGlow, AnEvolutionFlashesBrightUnlessMotionIsReduced) {
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced motion" : "full motion");
        Sill sill;
        DisplayPreferences::Of(sill.game.engine()).SetReduceMotion(reduce);
        sill.state().waterData.water = 100;
        sill.HoldCanOverPlant();
        float brightest = 0;
        // The glow is sampled on each frame until the id leaves 1. The limit of 600 frames makes a
        // seed that never evolves fail below and not hang the test.
        for (int i = 0; i < 600 && sill.state().plantData.plantId == 1; ++i) {
            sill.game.Frames(1);
            brightest = std::max(brightest, sill.plant().iconGlow1->color.a);
        }
        ASSERT_NE(sill.state().plantData.plantId, 1) << "the seed evolved";
        // The peak may come after the id has changed, so another 120 frames are sampled.
        for (int i = 0; i < 120; ++i) {
            sill.game.Frames(1);
            brightest = std::max(brightest, sill.plant().iconGlow1->color.a);
        }
        // A peak between 0.36 and 0.9 fits neither setting.
        if (reduce) EXPECT_LE(brightest, 0.36f);
        else EXPECT_GT(brightest, 0.9f);
    }
}
