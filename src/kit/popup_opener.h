#pragma once
// PopupOpener: the popups of the game by kind, so that a screen opens another feature's popup without
// knowing its class, and the hub shows a menu button only once its popup exists.
//
//   PopupOpener::Of(engine).Register(PopupKind::Water, *water);          // the scene that builds it
//   PopupOpener::Of(engine).Open(PopupKind::Mission, Bind(this, &X::OnMissionsClosed));
//
// Rules: one service per game, installed on the engine on first use; entries are Actions bound to their
// popups, so a popup of a scene that is gone counts as none (Has is false, Open does nothing) and the
// next scene registers its own. Registering a kind again replaces its opener; an empty opener removes
// the kind. Every change is told to `changed` (the hub lays out its menu again). Main thread.

#include <map>
#include <vector>

#include "platform/callback.h"
#include "platform/engine.h"

namespace mossle {

class PopupBaseController;

// The kinds of popup the hub's buttons and the features open. The values are the menu's own order of
// kinds and never change.
enum class PopupKind {
    Water, WaterPot, House, Album, Mission, DailyGift, RandomOak, MiniGame, Gacha, Setting, Bee, BeeHive, Plant,
    Pot, Rurad, TakeScreenShot, ZezInfo, ZezOffer,
    AlbumPlant,  // the album's plant section: the grass and fruit books of the dex
    AlbumPot,    // the album's pot section (Pot is the fashion popup)
    StickerCollection, RedeemReward,
    Odds,  // the chances of a draw; each feature opens it with its own table
};

class PopupOpener final : public EngineService {
public:
    // Opens a popup; the action given runs once when that popup has closed.
    using Opener = Action<Action<>>;

    // The game's service, installed when first asked for.
    static PopupOpener& Of(Engine& engine);

    void Set(PopupKind kind, Opener open);
    // A popup of the base opens with its Open(closed).
    void Register(PopupKind kind, PopupBaseController& popup);
    // A popup of the kind exists (its screen is alive).
    bool Has(PopupKind kind) const;
    // Opens the popup of the kind; false when there is none. `onClosed` runs once it has closed.
    bool Open(PopupKind kind, Action<> onClosed = {});
    // Every kind with a live popup, in kind order.
    std::vector<PopupKind> Kinds() const;

    Action<> changed;

private:
    std::map<PopupKind, Opener> openers_;
};

}  // namespace mossle
