#pragma once
// InputField: one line of text the player types (the cat's name), shown through a Text with a caret.
//
// Rules: a tap on an interactable field focuses it and puts the caret at the end; only one field in the
// engine is focused at a time (focusing one ends the edit of another), and while one is, the Input
// service reports textInputWanted() so the app turns the platform's text input on. While focused, the
// field takes the typed text and editing keys of each later frame from Input in their order (what came
// in the frame of the focusing tap was typed before the field had the focus): text is inserted at
// the caret one character at a time, each checked by the content type and the character limit (in
// characters as a player counts them, not bytes: an emoji with its skin tone or joined parts is one;
// 0 = no limit); backspace removes the character before the caret, an emoji whole; enter ends
// the edit. A press anywhere else, the field being disabled or no longer interactable also end it.
// onValueChanged runs after every change of the text, onEndEdit once when an edit ends. The shown text
// is never read as rich text, so what the player types cannot restyle the label. Control characters
// and line breaks are never taken.

#include <string>

#include "platform/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace mossle {

class Graphic;
class Text;

enum class InputContentType {
    Standard,  // any printable character
    Name,      // letters, single spaces and apostrophes between them; each word starts with a capital
};

class InputField : public Selectable {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;
    InputContentType contentType = InputContentType::Standard;
    float caretBlinkRate = 0.85f;  // blinks per second
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text as if typed all at once (checked and cut to the limit); the caret goes to the end.
    void SetText(const std::string& utf8);
    void SetTextWithoutNotify(const std::string& utf8);

    bool isFocused() const { return focused_; }
    int caretPosition() const { return caret_; }
    void ActivateInputField();
    void DeactivateInputField();

    bool WantsDrag() const override { return false; }
    void Start() override { Refresh(); }
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    void Assign(const std::string& utf8, bool notify);
    // At the caret, each character (an emoji cluster is one) if the limit and the content type allow it.
    bool InsertText(const std::string& utf8);
    bool InsertCharacter(const std::u32string& character);
    char32_t Validate(char32_t c, size_t pos) const;
    void Changed();
    void Refresh();
    bool CaretVisible() const;

    std::u32string chars_;
    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
    int pressedFrame_ = -1;
    int focusFrame_ = -1;
    double blinkStart_ = 0;
};

}  // namespace mossle
