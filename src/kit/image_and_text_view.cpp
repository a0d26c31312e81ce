/*
 * Builds a panel holding an icon and a bold value, then fills, shows or hides the two together.
 * Every measure comes from the given size, so the layout keeps its proportions in height.
 */
#include "kit/image_and_text_view.h"

#include "platform/node.h"

namespace mossle {

namespace {
constexpr Color kPanel{0.95f, 0.9f, 0.8f, 1};
}  // namespace

ImageAndTextView ImageAndTextView::Build(UiBuilder& ui, const std::string& name, Vec2 at, Vec2 size) {
    ImageAndTextView view;
    auto root = ui.Panel(name, kPanel, size, 30, false).At(at);
    view.root = &root.node();
    UiBuilder in = ui.In(root);
    // At the default 250 by 110 the picture is 79.2 square, the font size is 51, and the text box
    // is 137.8 wide at offset 103.4.
    const float picture = size.y * 0.72f;
    view.icon = in.Image("imgIcon", "", {picture, picture}).Anchor({0, 0.5f}).At({size.y * 0.14f, 0});
    view.icon->raycastTarget = false;
    auto text = in.Text("txtValue", "", static_cast<int>(size.y * 0.47f), ui_look::kInk, TextAnchor::MiddleLeft)
                    .Anchor({0, 0.5f})
                    .At({picture + size.y * 0.22f, 0})
                    .Size({size.x - picture - size.y * 0.3f, size.y * 0.8f});
    text->fontStyle = FontStyle::Bold;
    view.text = &text->ShrinkToFit(20);
    return view;
}

// Safe to call on a view that was never built, or whose nodes are gone: each part is tested on its
// own.
void ImageAndTextView::Show(const std::string& sprite, const std::string& value) {
    if (root) root->SetActive(true);
    if (icon) icon->SetSprite(sprite);
    if (text) text->text = value;
}

void ImageAndTextView::Hide() {
    if (root) root->SetActive(false);
}

}  // namespace mossle
