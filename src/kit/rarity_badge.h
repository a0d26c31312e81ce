#pragma once
// RarityBadge: a rarity shown by a letter and a shape as well as by its colour, so a player who does not
// tell the colours apart still reads it. The one badge of every screen that shows a rarity.
//
// Rules: a plant form's rarity shows its letter in the current language (C, R, E, L in English) on a
// circle, a diamond, a hexagon or a star, in the rarity's colour; a random-oak rank shows its own name
// (D, C, B, A, S) on a circle, a triangle, a diamond, a hexagon or a star, in the rank's colour from the
// content (its background's colour). More points, rarer. The shape sits on an ink outline; the letter is
// ink, bold, and takes no taps. Show again to change it (a language change shows on the next Show);
// Hide takes it away. Main thread.
//
// Parts, by name under the badge: imgOutline, imgShape, txtLetter.

#include <string>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/object.h"
#include "records/shared_records.h"

namespace mossle {

class Image;
class Text;
class UiBuilder;

class RarityBadge final : public Behaviour {
public:
    // What a rarity looks like: its letter, the shape's sprite and its colour.
    struct Look {
        std::string letter;
        std::string shape;
        Color color;
    };

    // A badge named `name`, `side` canvas units square, made under the builder's parent (hidden until shown).
    static RarityBadge& Build(UiBuilder& ui, const std::string& name, float side);

    static Look LookOf(const Engine& engine, Rarity rarity);
    static Look LookOf(RandomOakRarity rank);

    void Show(Rarity rarity);
    void Show(RandomOakRarity rank);
    void Hide();
    // The letter shown (empty while hidden).
    std::string letter() const;

    Ref<Image> imgOutline, imgShape;
    Ref<Text> txtLetter;

private:
    void Show(const Look& look, bool pointed);
    float side_ = 0;
};

}  // namespace mossle
