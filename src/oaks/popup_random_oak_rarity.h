#pragma once
// PopupRandomOakRarityController: the chances of each rank, for oaks opened with gold fish and for oaks
// opened with beans or a video.
//
// Rules: each showing lists the pot table's ranks in table order, each with its picture and its share of
// the draw (the table the draw uses, rounded as the odds popup rounds, so each list adds up to 100 %):
// in the gold fish list when its gold fish weight is above 0, in the bean list when its bean weight is. Items are made as needed and reused. The close button and the back key close it.
// Made with the random oak, hidden, on the Popups layer. Main thread.
//
// Parts, by name under PopupRandomOakRarityController: txtTitle, btnClose, itemFishContainer and
// itemBeanContainer, each holding item0.. (imgIcon, txtAppearRate).

#include <vector>

#include "kit/popup_base.h"

namespace mossle {

class Image;
class Text;

struct PopupRandomOakRarityItemController {
    Ref<Node> root;
    Ref<Image> imgIcon;
    Ref<Text> txtAppearRate;
};

class PopupRandomOakRarityController final : public ScenePopup<PopupRandomOakRarityController> {
public:
    static PopupRandomOakRarityController* Create(Engine& engine);

    Ref<Node> itemFishContainer, itemBeanContainer;
    std::vector<PopupRandomOakRarityItemController> itemFishControllers, itemBeanControllers;

    void Refresh();

protected:
    void Build(UiBuilder& ui) override;
    void OnOpened() override { Refresh(); }

private:
    static void Fill(Node& container, std::vector<PopupRandomOakRarityItemController>& items, size_t index,
                     const std::string& icon, const std::string& share);
    static void HideFrom(std::vector<PopupRandomOakRarityItemController>& items, size_t shown);
};

}  // namespace mossle
