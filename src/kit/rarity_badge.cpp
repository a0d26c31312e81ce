/*
 * Builds a hidden badge from two images and a text, and dresses it on demand. Each public Show
 * overload turns its rarity into a Look through the matching LookOf and hands it to the private
 * Show, which activates the node and writes the sprites, colour and letter. The side stored by
 * Build scales the letter there. Hide only deactivates the node, so the last look stays in place
 * until the next Show.
 */
#include "kit/rarity_badge.h"

#include <array>
#include <cstdlib>

#include "platform/node.h"
#include "platform/services/localization.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "records/enum_info.h"
#include "state/constants.h"
#include "state/game_information.h"

namespace mossle {

namespace {
// From plain to rare, one more point each step.
constexpr const char* kCircle = "shape:circle,d=96";
constexpr const char* kTriangle = "shape:star,d=96,n=3,i=0.5";
constexpr const char* kDiamond = "shape:star,d=96,n=4,i=0.71";
constexpr const char* kHexagon = "shape:star,d=96,n=6,i=0.87";
constexpr const char* kStar = "shape:star,d=96,n=5,i=0.55";
constexpr float kOutline = 1.16f;  // the outline's side, as a share of the badge's

// The colour a content background is drawn in ("shape:panel,...,c=#F7A9A9"); ink when it names none.
Color BackgroundColour(const std::string& sprite) {
    const size_t at = sprite.find("c=#");
    // The marker takes three characters and the colour six more, so at least nine must remain from
    // `at`; a name cut shorter gets ink too.
    if (at == std::string::npos || sprite.size() < at + 9) return ui_look::kInk;
    // For c=#F7A9A9 this reads 0xF7A9A9, whose bytes 247, 169 and 169 become about 0.97, 0.66 and
    // 0.66.
    const unsigned long rgb = std::strtoul(sprite.substr(at + 3, 6).c_str(), nullptr, 16);
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1};
}
}  // namespace

RarityBadge& RarityBadge::Build(UiBuilder& ui, const std::string& name, float side) {
    auto group = ui.Group(name, {side, side});
    UiBuilder in = ui.In(group);
    auto& badge = group.node().AddComponent<RarityBadge>();
    badge.side_ = side;
    // At side 100 the outline is 116 wide, so its square reaches 8 units beyond the shape's on
    // each side.
    badge.imgOutline = in.Image("imgOutline", kCircle, {side * kOutline, side * kOutline}, ui_look::kInk);
    badge.imgShape = in.Image("imgShape", kCircle, {side, side});
    auto letter = in.Text("txtLetter", "", static_cast<int>(side * 0.46f), ui_look::kInk).Size({side * 0.7f, side * 0.56f});
    letter->fontStyle = FontStyle::Bold;
    letter->ShrinkToFit(8);
    letter->horizontalOverflow = HorizontalWrapMode::Overflow;
    badge.txtLetter = letter;
    // With no part a raycast target, a badge laid over a button leaves the button its taps.
    for (const Ref<Image>& picture : {badge.imgOutline, badge.imgShape}) picture->raycastTarget = false;
    letter->raycastTarget = false;
    group.node().SetActive(false);
    return badge;
}

RarityBadge::Look RarityBadge::LookOf(const Engine& engine, Rarity rarity) {
    static constexpr std::array<const char*, 4> kShapes{kCircle, kDiamond, kHexagon, kStar};
    static constexpr std::array<const char*, 4> kLetters{"UI/rarityLetterCommon", "UI/rarityLetterRare",
                                                         "UI/rarityLetterEpic", "UI/rarityLetterLegendary"};
    // The enum's value indexes the shapes, letters and colours alike, so their orders must agree
    // with it. A value past the end, or a negative one that the cast makes huge, gets the question
    // mark instead of a read outside the arrays.
    const size_t at = static_cast<size_t>(rarity);
    if (at >= kShapes.size()) return {"?", kCircle, ui_look::kInk};
    // Without a Localization service the first letter of the enum's name stands in.
    const auto* words = engine.TryGet<Localization>();
    return {words ? words->Translate(kLetters[at]) : std::string(EnumName(rarity)).substr(0, 1), kShapes[at],
            Constants::rarityColors[at]};
}

RarityBadge::Look RarityBadge::LookOf(RandomOakRarity rank) {
    // Ink stays when there is no content or no entry for the rank. The loop does not stop at a
    // match, so of two entries for one rank the later gives the colour.
    Color colour = ui_look::kInk;
    if (const auto* content = GameInformation::Instance())
        for (const RankInfo& info : content->rankInfos)
            if (info.type == rank) colour = BackgroundColour(info.spriteBG);
    const char* shape = rank == RandomOakRarity::S   ? kStar
                        : rank == RandomOakRarity::A ? kHexagon
                        : rank == RandomOakRarity::B ? kDiamond
                        : rank == RandomOakRarity::C ? kTriangle
                                                     : kCircle;
    return {std::string(EnumName(rank)), shape, colour};
}

// Legendary is the one rarity here drawn as a star, so it alone asks for the smaller letter.
void RarityBadge::Show(Rarity rarity) { Show(LookOf(engine(), rarity), rarity == Rarity::Legendary); }

void RarityBadge::Show(RandomOakRarity rank) {
    Show(LookOf(rank), rank == RandomOakRarity::S || rank == RandomOakRarity::C);
}

void RarityBadge::Show(const Look& look, bool pointed) {
    node().SetActive(true);
    if (imgOutline) imgOutline->SetSprite(look.shape);
    if (imgShape) {
        imgShape->SetSprite(look.shape);
        imgShape->color = look.color;
    }
    if (txtLetter) {
        txtLetter->text = look.letter;
        // A star's or a triangle's middle is smaller, and a triangle's lower down.
        txtLetter->fontSize = static_cast<int>(side_ * (pointed ? 0.36f : 0.46f));
        // The fitting limit moves with the font size, so that fitting cannot grow the letter past
        // it: at side 100 that is 36 on a pointed shape and 46 on the others.
        txtLetter->resizeTextMaxSize = txtLetter->fontSize;
        // The shape is a std::string, so this compares the text and not the pointers. At side 100
        // a triangle's letter sits 10 units lower.
        const bool triangle = look.shape == kTriangle;
        txtLetter->node().SetAnchoredPosition({0, triangle ? -side_ * 0.1f : 0});
    }
}

void RarityBadge::Hide() { node().SetActive(false); }

std::string RarityBadge::letter() const {
    // Asks for the badge's own active flag, so a shown badge under an inactive parent still
    // reports its letter.
    return node().activeSelf() && txtLetter ? txtLetter->text : std::string();
}

}  // namespace mossle
