/*
 * Checks the static answers of RunningGame in three situations: no engine alive, an engine with
 * some services set, and an engine with content published. Each question falls back on its own
 * when its service is absent, so records such as PlantData and AcornSlotData can ask without
 * checking for a game first. The small clock and localization classes give fixed answers that
 * differ from the fallbacks.
 */
#include "records/running_game.h"

#include <gtest/gtest.h>

#include "oaks/acorn_state.h"
#include "plants/plant_state.h"
#include "platform/engine.h"
#include "platform/services/clocks.h"
#include "platform/services/localization.h"
#include "records/game_content.h"

using namespace mossle;

namespace {

class ShownClock : public DeviceClock {
public:
    explicit ShownClock(DateTime now) : now_(now) {}
    DateTime Now() const override { return now_; }

private:
    DateTime now_;
};

// Translate puts brackets round the term, so a translated answer can be told from the fallback,
// which returns the term unchanged.
class UpperCaseWords : public Localization {
public:
    std::string CurrentLanguageCode() const override { return "en"; }
    bool SetLanguage(const std::string&) override { return true; }
    std::vector<std::string> LanguageCodes() const override { return {"en"}; }
    std::string Translate(const std::string& term) const override { return "[" + term + "]"; }
    bool HasTerm(const std::string&) const override { return true; }
};

DateTime Noon() { return DateTime::FromParts(2026, 12, 24, 12, 0).value(); }

}  // namespace

TEST(RunningGame, WithNoGameEveryAnswerIsTheNeutralOne) {
    // An engine alive at this point could answer instead, so the neutral answers mean something
    // only when none is current.
    ASSERT_EQ(Engine::Current(), nullptr);
    EXPECT_EQ(RunningGame::DeviceNow(), DateTime::MinValue());
    EXPECT_EQ(RunningGame::UnbiasedNow(), DateTime::MinValue());
    EXPECT_EQ(RunningGame::Translate("Plant/Fern"), "Plant/Fern");
    EXPECT_TRUE(RunningGame::Content().plantInfos.plantInfos.empty());
    int drawn = RunningGame::Draws().Range(0, 10);
    EXPECT_GE(drawn, 0);
    EXPECT_LT(drawn, 10);
    RunningGame::LogError("heard by no one");
    // The records that used to reach the engine themselves now take the same answers instead of crashing.
    PlantData plant;
    plant.plantId = 3;
    EXPECT_EQ(plant.info(), nullptr);
    PlantInfo form;
    form.plantNameTerm = "Fern";
    EXPECT_EQ(form.plantName(), "Plant/Fern");
    AcornSlotData slot;
    // Set to a real time first, so that the MinValue below can come only from ResetData.
    slot.endTime = Noon();
    slot.ResetData();
    EXPECT_EQ(slot.endTime, DateTime::MinValue());
}

TEST(RunningGame, AGameAnswersFromItsServicesAndFallsBackPerService) {
    Engine engine;
    // An engine alone is not enough: until a clock is set, the answer is still the neutral one.
    EXPECT_EQ(RunningGame::DeviceNow(), DateTime::MinValue());
    engine.Set<DeviceClock>(std::make_unique<ShownClock>(Noon()));
    EXPECT_EQ(RunningGame::DeviceNow(), Noon());
    EXPECT_EQ(RunningGame::UnbiasedNow(), Noon());  // no unbiased clock: the device's answer
    engine.Set<Localization>(std::make_unique<UpperCaseWords>());
    EXPECT_EQ(RunningGame::Translate("UI/OKAY"), "[UI/OKAY]");
    EXPECT_EQ(&RunningGame::Draws(), &engine.random());
    RunningGame::LogError("No acorn kind for this acorn type");
    EXPECT_NE(engine.log().RecentLines(5).back().find("No acorn kind"), std::string::npos);
}

TEST(RunningGame, ContentIsWhatTheGamePublishedUntilWithdrawn) {
    Engine engine;
    GameContent content;
    PlantInfo fern;
    fern.id = 3;
    content.plantInfos.plantInfos = {fern};
    RunningGame::PublishContent(engine, &content);
    EXPECT_EQ(&RunningGame::Content(), &content);
    PlantData plant;
    plant.plantId = 3;
    // The lookup by id 3 returns the address of the entry inside the published content, not a
    // copy, so the pointer is good only as long as that content is.
    EXPECT_EQ(plant.info(), &content.plantInfos.plantInfos[0]);
    // RunningGame keeps the address of the caller's object, so publishing null takes it back
    // before the object goes away.
    RunningGame::PublishContent(engine, nullptr);
    EXPECT_EQ(plant.info(), nullptr);
}
