#pragma once
// MissionRewardController: a small reward view, the item's picture beside its quantity ("×120"), set from
// an ItemData. The mission rows show what claiming pays with it; any list of rewards may reuse it.
//
// Rules: SetData reads the item's picture from the content each time; a kind the content lacks shows no
// picture, and a reward of nothing (no kind, or a quantity of 0 or less) hides the view. Main thread.
//
// Parts, by name under the view's node: imgIcon, txtQuantity.

#include <string>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace mossle {

class Image;
class Text;
class UiBuilder;
struct ItemData;

class MissionRewardController final : public Behaviour {
public:
    // A rounded chip named `name` under the builder's parent, with the picture and the quantity.
    static MissionRewardController& Create(UiBuilder& ui, const std::string& name, Vec2 size);

    Ref<Image> imgIcon;
    Ref<Text> txtQuantity;

    void SetData(const ItemData& reward);
};

}  // namespace mossle
