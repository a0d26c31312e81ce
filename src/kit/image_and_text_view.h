#pragma once
// ImageAndTextView: a small picture with a short text beside it on a soft panel, as the bonuses of an
// item read ("💗 +2"). The parts are named "imgIcon" and "txtValue" under the view's own node.
//
// Rules: a plain view of nodes the popup owns; Refs read as none once they are gone. Main thread.

#include <string>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace mossle {

struct ImageAndTextView {
    Ref<Node> root;
    Ref<Image> icon;
    Ref<Text> text;

    static ImageAndTextView Build(UiBuilder& ui, const std::string& name, Vec2 at, Vec2 size = {250, 110});
    void Show(const std::string& sprite, const std::string& value);
    void Hide();
};

}  // namespace mossle
