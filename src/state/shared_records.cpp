/*
 * Lookups behind the shared records. Both go through a global that may be absent: without content
 * the info is null, without localization the name is its untranslated term.
 */
#include "state/shared_records.h"

#include "platform/services/localization.h"
#include "state/game_information.h"

namespace mossle {

const ItemInfo* ItemData::info() const {
    const GameInformation* content = GameInformation::Instance();
    return content ? content->FindItemInfo(type) : nullptr;
}

std::string ItemInfo::itemName() const {
    Engine* engine = Engine::Current();
    auto* localization = engine ? engine->TryGet<Localization>() : nullptr;
    return localization ? localization->Translate(itemNameTerm) : itemNameTerm;
}

}  // namespace mossle
