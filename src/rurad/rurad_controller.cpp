/*
 * Drives the cat's moods as a chain of timed routines and grows garbage beside it. A tap, watering
 * or the last cleaned piece brings a laugh, whose timer leads to the normal mood, and that leads
 * to crying unless something cheers him first. Crying, and a normal mood with no garbage saved,
 * also run the generator, which appends to the saved list and has AddGarbage make the view.
 * Cleaning goes the other way: the piece leaves the saved list, hearts are given, then its slot
 * and view are released for a piece still waiting.
 */
#include "rurad/rurad_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "events/mission_state.h"
#include "fashion/fashion_state.h"
#include "kit/press_back_key.h"
#include "kit/rewards.h"
#include "kit/watering.h"
#include "platform/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/node.h"
#include "platform/physics/trigger_area.h"
#include "platform/random.h"
#include "records/running_game.h"
#include "rurad/cat_outfit_view.h"
#include "rurad/garbage_controller.h"
#include "state/data_manager.h"
#include "state/game_information.h"

namespace mossle {

namespace {

DataManager& State() { return DataManager::Instance(); }

GarbageInfos GarbageContent() {
    auto* content = GameInformation::Instance();
    return content ? content->garbageInfos : GarbageInfos{};
}

bool TutorialRunning() {
    // The check is a callback that may be unset, so it is tested before the call; no controller or
    // no callback counts as no tutorial.
    auto* back = PressBackKeyController::ins();
    return back && back->isTutorialRunning && back->isTutorialRunning();
}

// What holds a laugh: the can over the plant, or Zez pouring. The photo framing popup holds it too once it
// exists; until then it is never on screen.
bool SomethingHoldsTheLaugh() {
    Watering* watering = Watering::Instance();
    return watering && (watering->canOverPlant || watering->zezPouring);
}

}  // namespace

void RuradController::Awake() {
    auto* content = GameInformation::Instance();
    if (!content) return;
    const RuradControllerSettings& look = content->sceneSettings().ruradController;
    garbageArea = {look.garbageArea.x, look.garbageArea.y};
    faces = look.faces;
}

void RuradController::Start() {
    WateringListeners& watering = WateringListeners::Of(engine());
    watering.pouringStarted.AddListener(Bind(this, &RuradController::LaughLong));
    watering.full.AddListener(Bind(this, &RuradController::LaughLong));
    watering.heartUp.AddListener(Bind(this, &RuradController::LaughShort));
    RefreshSkin();
    // The tutorial opens on a crying cat, without the sad sound that Cry() plays. Otherwise he
    // starts Normal, and with garbage already saved he cries 0.1 seconds later.
    ChangeToState(TutorialRunning() ? RuradState::Cry : RuradState::Normal, false, false);
    for (const GarbageData& data : State().garbageDatas) AddGarbage(data);
}

// ---- the look ----------------------------------------------------------------------------------------------

void RuradController::RefreshSkin() {
    const FashionSkinInfo* skin = nullptr;
    if (auto& skins = State().fashionSkinDatas)
        if (const FashionSkinData* worn = skins->CurrentFashionSkin()) skin = worn->info();
    bodyHappy = skin ? skin->happyIcon : std::string();
    bodySad = skin ? skin->sadIcon : std::string();
    if (leftHand && skin) leftHand->SetSprite(skin->handIcon);
    if (rightHand && skin) rightHand->SetSprite(skin->handIcon);
    const std::string& face = IsWhiteEyed() ? faces.faceNormalW : faces.faceNormal;
    if (face1) face1->SetSprite(face);
    if (face2) face2->SetSprite(face);
    if (body && !bodyHappy.empty()) body->SetSprite(bodyHappy);
    // The worn tail meets the skin where it says, and a head alone has it peek out from behind.
    if (tailBase) {
        SpriteView* tail = outfit && outfit->tail ? outfit->tail.get() : nullptr;
        // The resting place and order are recorded once, before any skin moves the tail. Recording
        // them on a later call would take a skin's placement for the scene's own.
        if (!tailRestAt) {
            tailRestAt = tailBase->localPosition();
            tailRestOrder = tail ? tail->sortingOrder : 0;
        }
        const bool placed = skin && skin->tailBase.size() == 2;
        tailBase->SetLocalPosition(placed ? Vec3{skin->tailBase[0], skin->tailBase[1], 0} : *tailRestAt);
        // One below the body's order draws the tail behind it. A skin that doesn't ask for this
        // gets the recorded order back, which undoes the previous skin's change.
        if (tail) tail->sortingOrder = skin && skin->tailBehind && body ? body->sortingOrder - 1 : tailRestOrder;
    }
}

bool RuradController::IsWhiteEyed() const {
    if (auto& skins = State().fashionSkinDatas)
        if (const FashionSkinData* worn = skins->CurrentFashionSkin())
            if (const FashionSkinInfo* skin = worn->info()) return skin->eyeColor == EyeColor::White;
    return false;
}

void RuradController::ShowMood(const std::string& bodyPicture, const std::string& face1Picture,
                               const std::string& face2Picture, const char* trigger) {
    // Without a skin the body names are empty, and the body keeps the picture it has; the faces
    // are set either way.
    if (body && !bodyPicture.empty()) body->SetSprite(bodyPicture);
    if (face1) face1->SetSprite(face1Picture);
    if (face2) face2->SetSprite(face2Picture);
    if (!anim) return;
    // A mood asked for before his first frame (the scene's first watering) still finds his clips.
    if (!animatorSetUp_) SetUpAnimator();
    anim->SetTrigger(trigger);
}

// ---- moods -------------------------------------------------------------------------------------------------

void RuradController::ChangeToState(RuradState state, bool stayLong, bool forceKeepState) {
    // Stopping comes first, so that no timer of the old mood fires into the new one. The generator
    // stops too: Laugh, Smile and a forced Normal don't start it again, so it waits for an
    // unforced Normal with nothing saved, or for Cry.
    StopAllRoutines();
    generateGarbageRoutine = {};
    state_ = state;
    const bool w = IsWhiteEyed();
    switch (state) {
        case RuradState::Laugh: {
            const std::string& face = w ? faces.faceLaughW : faces.faceLaugh;
            ShowMood(bodyHappy, face, face, "Laugh");
            StartLaughTimer(stayLong);
            return;
        }
        case RuradState::Smile: {
            const std::string& face = w ? faces.faceSmileW : faces.faceSmile;
            ShowMood(bodyHappy, face, face, "Smile");
            StartLaughTimer(stayLong);
            return;
        }
        case RuradState::Normal: {
            const std::string& face = w ? faces.faceNormalW : faces.faceNormal;
            ShowMood(bodyHappy, face, face, "Normal");
            // A held Normal schedules neither crying nor garbage. When its timer ends, LaughTimer
            // enters Normal again unforced, and the branches below apply.
            if (forceKeepState) {
                StartLaughTimer(stayLong);
                return;
            }
            // With a clean field two routines run side by side: the generator and a 15 second wait
            // before he cries. A piece that appears meanwhile doesn't shorten that wait.
            if (State().garbageDatas.empty()) {
                StartGarbageTimer();
                StartDelayed(CryLater(15));
            } else {
                // LaughTimer passes stayLong as false, so a laugh over a littered field is brief:
                // a tap gives 1.25 seconds of laughing, 0.1 of Normal, then crying.
                StartDelayed(CryLater(stayLong ? 10.0f : 0.1f));
            }
            return;
        }
        default: {
            // Any value outside the other three cases lands here, so the stored mood is set to Cry
            // to match what is shown.
            state_ = RuradState::Cry;
            StartGarbageTimer();
            ShowMood(bodySad, w ? faces.faceCry1W : faces.faceCry1, w ? faces.faceCry2W : faces.faceCry2, "Cry");
            // A forced Cry ends by itself through the same timer, going to Normal after 1.25 or 3
            // seconds; an unforced one lasts until something else changes the mood.
            if (forceKeepState) StartLaughTimer(stayLong);
            return;
        }
    }
}

void RuradController::Cry() {
    if (auto* content = GameInformation::Instance())
        PlayOneOf(content->soundCollection.ruradSad, content->soundCollection.ruradSad2);
    ChangeToState(RuradState::Cry, false, false);
}

Routine RuradController::CryLater(float seconds) {
    co_await WaitSeconds(seconds);
    Cry();  // stops this routine too: nothing may follow
}

void RuradController::StartLaughTimer(bool stayLong) { StartDelayed(LaughTimer(stayLong)); }

Routine RuradController::LaughTimer(bool stayLong) {
    // The hold is waited out before the delay begins, so the 1.25 or 3 seconds count from the
    // moment the can leaves or the pouring ends, not from the start of the laugh.
    co_await WaitWhile([] { return SomethingHoldsTheLaugh(); });
    co_await WaitSeconds(stayLong ? 3.0f : 1.25f);
    ChangeToState(RuradState::Normal, false, false);  // stops this routine too
}

RoutineHandle RuradController::StartDelayed(Routine routine) {
    // The cat's node is inactive only while the main screen is being taken down: nothing is pending then.
    if (!node().activeInHierarchy()) return {};
    return StartRoutine(std::move(routine), "rurad");
}

void RuradController::PlayOneOf(const std::string& first, const std::string& second) {
    auto* audio = engine().TryGet<AudioSystem>();
    if (!audio) return;
    audio->PlaySound(RunningGame::Draws().Range(0, 2) == 0 ? first : second);
}

// ---- the tap -----------------------------------------------------------------------------------------------

void RuradController::OnPointerClick(const PointerEventData&) {
    if (auto* content = GameInformation::Instance())
        PlayOneOf(content->soundCollection.ruradTap, content->soundCollection.ruradTap2);
    if (auto& missions = State().missionData) missions->AddValueToMission(MissionType::CleanRurad, 1);
    // The mood goes first because it sets the Laugh trigger; Touch is added after it. A tap during
    // a laugh restarts the laugh timer.
    ChangeToState(RuradState::Laugh, false, false);
    if (anim && animatorSetUp_) anim->SetTrigger("Touch");
}

// ---- garbage -----------------------------------------------------------------------------------------------

void RuradController::StartGarbageTimer() {
    // The old generator is stopped before a new one starts, so that two never draw for garbage at
    // once.
    StopRoutine(generateGarbageRoutine);
    generateGarbageRoutine = StartDelayed(GenerateGarbage());
}

Routine RuradController::GenerateGarbage() {
    co_await WaitSeconds(1);
    for (;;) {
        // Each round waits out the tutorial, then the authored interval, then any hiding of the
        // garbage, and makes a single draw. The settings are fetched afresh every round.
        co_await WaitWhile([] { return TutorialRunning(); });
        co_await WaitSeconds(GarbageContent().timeGarbageAppear);
        while (isHidingAllGarbage) co_await WaitSeconds(1);
        const GarbageInfos content = GarbageContent();
        const float draw = RunningGame::Draws().Range(0.0f, 100.0f);
        std::vector<GarbageData>& saved = State().garbageDatas;
        // A chance of 30 passes for draws below 30 out of 100, about three rounds in ten. The cap
        // counts saved pieces, not views, so pieces without a slot count too.
        if (draw < content.garbageAppearChanceInPercent && static_cast<int>(saved.size()) < content.maxGarbage) {
            GarbageData data;
            data.garbageType = RunningGame::Draws().Range(0, 2) == 0 ? GarbageType::Caterpillar : GarbageType::Leaf;
            data.isFliped = RunningGame::Draws().Range(0, 2) == 0;
            // Saved before it is shown: if AddGarbage finds no free slot, the piece still exists
            // and can be shown later.
            saved.push_back(data);
            AddGarbage(data);
        }
    }
}

Vec3 RuradController::SlotOffset(int slot) {
    Random& random = RunningGame::Draws();
    const int column = slot % kGarbageColumns;
    const int row = slot / kGarbageColumns;
    const float ax = garbageArea.x, ay = garbageArea.y;
    const float rx = random.Range(-0.2f, 0.2f);
    const float ry = random.Range(-0.2f, 0.2f);
    // Columns run from -ax to +ax in five steps and rows sit at -ay, 0 and +ay. With the default
    // area 0.95 by 0.55, slot 8 is column 2, row 1: x = 0.76 - 0.95 = -0.19 and y = 0, each then
    // shifted by up to 0.2.
    return {2 * ax / 5 * static_cast<float>(column) - ax + rx, ay * static_cast<float>(row) - ay + ry, 0};
}

void RuradController::AddGarbage(const GarbageData& data) {
    if (!garbagePrefab || !garbageContainer) return;
    std::vector<int> free;
    for (int slot = 0; slot < kGarbageSlots; ++slot)
        if (std::find(usedSlots.begin(), usedSlots.end(), slot) == usedSlots.end()) free.push_back(slot);
    // Only a hand-edited save holds more pieces than the field has slots: the rest wait, saved, until
    // a slot is free on a later main screen.
    if (free.empty()) return;
    // The draw indexes the free list, so its upper bound must be exclusive; each free slot can be
    // picked, and a used one can't.
    const int slot = free[static_cast<size_t>(RunningGame::Draws().Range(0, static_cast<int>(free.size())))];
    usedSlots.push_back(slot);

    GarbageController& view = garbagePrefab->CopyUnder(*garbageContainer, "garbage");
    Node& node = view.node();
    node.SetLocalPosition(node.localPosition() + SlotOffset(slot));
    view.SetData(data, slot);
    view.onClicked = Bind(this, &RuradController::OnGarbageCleaned);
    // The template is inactive, so the copy has to be switched on here, unless garbage is hidden
    // just now; ShowAllGarbageRenderer then does it.
    node.SetActive(!isHidingAllGarbage);
    garbageControllers.push_back(&view);
}

void RuradController::OnGarbageCleaned(GarbageController* garbage) {
    if (!garbage) return;
    DataManager& state = State();
    auto& saved = state.garbageDatas;
    // Pieces are matched by value, so of several equal ones the first is erased; which one goes
    // makes no difference, as they are alike.
    if (auto found = std::find(saved.begin(), saved.end(), garbage->garbageData); found != saved.end()) saved.erase(found);
    if (auto& missions = state.missionData) missions->AddValueToMission(MissionType::CleanRurad, 1);

    // One heart is the base. A matching pot with a bonus of 3 gives 4; a negative bonus counts as
    // 0 and leaves 1. The sum is made in 64 bits so that adding 1 can't overflow.
    int hearts = 1;
    if (auto& pots = state.fashionPotDatas)
        if (const FashionPotData* pot = pots->CurrentFashionPot(); pot && pot->garbageBonusType == garbage->garbageData.garbageType)
            // Held within int: only an edited save's bonus reaches the top of the range.
            hearts = static_cast<int>(std::min<int64_t>(int64_t{std::max(pot->garbageBonus, 0)} + 1,
                                                        std::numeric_limits<int>::max()));
    // The garbage's hearts are one watering each, as they always were; the bonus raises their number.
    Rewards::Give(ItemType::Heart, hearts, {garbage->node().position(), "garbage"},
                  {.iconScale = {1, 1, 1}, .heartWorth = HeartWorth::Waterings});

    // Slot and view must both be released before ShowWaitingGarbage, which needs the free slot and
    // compares the saved pieces with the views that remain.
    usedSlots.erase(std::remove(usedSlots.begin(), usedSlots.end(), garbage->slotIndex), usedSlots.end());
    garbageControllers.erase(std::remove_if(garbageControllers.begin(), garbageControllers.end(),
                                            [garbage](const Ref<GarbageController>& view) {
                                                return !view || view.get() == garbage;
                                            }),
                             garbageControllers.end());
    ShowWaitingGarbage();
    if (saved.empty()) ChangeToState(RuradState::Laugh, false, false);
}

// A saved piece that found no free slot (only an edited save holds more than the field) takes the slot
// a cleaned piece leaves, so that every saved piece can be cleaned without a restart.
void RuradController::ShowWaitingGarbage() {
    // Works on a copy and strikes out one equal piece per view, so duplicates are counted
    // properly: two equal leaves saved and one shown leave one waiting.
    std::vector<GarbageData> waiting = State().garbageDatas;
    for (const Ref<GarbageController>& view : garbageControllers) {
        if (!view) continue;
        if (auto shown = std::find(waiting.begin(), waiting.end(), view->garbageData); shown != waiting.end())
            waiting.erase(shown);
    }
    // One piece is enough, since each cleaning frees one slot.
    if (!waiting.empty()) AddGarbage(waiting.front());
}

// The flag does more than the loop: it holds the generator and makes views added meanwhile start
// inactive.
void RuradController::HideAllGarbageRenderer() {
    isHidingAllGarbage = true;
    for (auto& view : garbageControllers)
        if (view) view->node().SetActive(false);
}

void RuradController::ShowAllGarbageRenderer() {
    isHidingAllGarbage = false;
    for (auto& view : garbageControllers)
        if (view) view->node().SetActive(true);
}

}  // namespace mossle
