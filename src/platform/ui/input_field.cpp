/*
 * Keeps the typed line as code points in chars_, with text_ as its UTF-8 copy, and edits it at
 * caret_. Typed text and SetText take the same path: InsertText splits it into characters,
 * InsertCharacter checks the limit and runs Validate on each code point, and Refresh writes the
 * result to the label. Update feeds in the frame's text events while the field is focused, and
 * ends the edit on Enter or a press elsewhere. Code that changes chars_ must renew text_ before
 * Refresh, which shows text_ when the caret is hidden.
 */
#include "platform/ui/input_field.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/node.h"
#include "platform/render/graphic.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "platform/utf8.h"

namespace mossle {

namespace {

// Decodes UTF-8, dropping malformed bytes, overlong forms, surrogates and values past U+10FFFF.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation or invalid byte.
        // A failure skips one byte, so decoding picks up again at the next valid lead.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) { ++i; continue; }
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb >> 6) != 2) { ok = false; break; }
            c = (c << 6) | (cb & 0x3F);
        }
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        // kMin holds the smallest value each length may carry: C0 80 decodes to 0, below 0x80, so
        // it is dropped as overlong.
        if (!ok || c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) { ++i; continue; }
        out.push_back(c);
        i += static_cast<size_t>(len);
    }
    return out;
}

void Append(std::string& out, char32_t c) { AppendUtf8(out, static_cast<uint32_t>(c)); }

std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) Append(out, c);
    return out;
}

// Characters as a player counts them: an emoji cluster is one.
size_t CharacterCount(const std::u32string& chars) { return SplitCharacters(Encode(chars)).size(); }

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029; }

// Letters as names use them: ASCII, Latin-1 and Latin Extended letters, other alphabets and CJK;
// not digits, symbols, punctuation or emoji.
bool IsLetter(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
    if (c >= 0x370 && c <= 0x1FFF) return true;   // Greek, Cyrillic, Armenian, Hebrew, Arabic, ...
    if (c >= 0x3040 && c <= 0x9FFF) return true;  // kana and CJK ideographs
    return c >= 0xAC00 && c <= 0xD7AF;           // Hangul
}
// Case changes cover ASCII and Latin-1, where the two cases lie 0x20 apart; other letters keep
// theirs. 0xF7 and 0xD7 are the division and multiplication signs.
bool IsLower(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7); }
bool IsUpper(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7); }
char32_t ToUpper(char32_t c) { return IsLower(c) ? c - 0x20 : c; }
char32_t ToLower(char32_t c) { return IsUpper(c) ? c + 0x20 : c; }

}  // namespace

void InputField::SetText(const std::string& utf8) { Assign(utf8, true); }
void InputField::SetTextWithoutNotify(const std::string& utf8) { Assign(utf8, false); }

// A refused character is skipped and the rest still goes in: under Name, "a1b" becomes "Ab".
// Listeners are told only when the stored text differs.
void InputField::Assign(const std::string& utf8, bool notify) {
    std::string before = text_;
    chars_.clear();
    caret_ = 0;
    InsertText(utf8);
    text_ = Encode(chars_);
    Refresh();
    if (notify && text_ != before) onValueChanged.Invoke(text_);
}

// Returns the code point to store, possibly with its case changed, or 0 to refuse it. Under Name
// "mcDonald" becomes "Mcdonald", while a letter after an apostrophe keeps its case, as in
// "O'Neil".
char32_t InputField::Validate(char32_t c, size_t pos) const {
    if (IsControl(c)) return 0;
    if (contentType == InputContentType::Standard) return c;
    char32_t prev = pos > 0 ? chars_[pos - 1] : 0;
    char32_t next = pos < chars_.size() ? chars_[pos] : 0;
    bool afterLetter = pos > 0 && prev != ' ' && prev != '\'';
    if (IsLetter(c)) {
        bool wordStart = pos == 0 || prev == ' ';
        return wordStart ? ToUpper(c) : (afterLetter ? ToLower(c) : c);
    }
    if (c == ' ' || c == '\'') return afterLetter && next != ' ' && next != '\'' ? c : 0;
    return 0;
}

bool InputField::InsertText(const std::string& utf8) {
    bool any = false;
    // The insert stands left of ||, so it runs for each character even after one has succeeded.
    for (std::string_view character : SplitCharacters(utf8)) any = InsertCharacter(Decode(std::string(character))) || any;
    return any;
}

bool InputField::InsertCharacter(const std::u32string& character) {
    if (character.empty()) return false;
    if (characterLimit > 0 && static_cast<int>(CharacterCount(chars_)) >= characterLimit) return false;
    size_t pos = static_cast<size_t>(caret_);
    std::u32string accepted;
    for (char32_t c : character) {  // an emoji goes in whole or not at all
        char32_t a = Validate(c, pos);
        if (a == 0) return false;
        accepted.push_back(a);
    }
    chars_.insert(pos, accepted);
    caret_ += static_cast<int>(accepted.size());
    return true;
}

void InputField::Changed() {
    text_ = Encode(chars_);
    blinkStart_ = engine().time().realtimeSinceStartup;
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    auto* input = engine().TryGet<Input>();
    if (!input) return;
    Ref<InputField> self(this);
    // Ending the other field's edit runs its onEndEdit listeners, which may destroy this field;
    // self tells whether it is still there.
    if (auto* other = dynamic_cast<InputField*>(input->TakeTextFocus(this))) other->DeactivateInputField();
    if (!self) return;
    focused_ = true;
    focusFrame_ = engine().time().frameCount;
    caret_ = static_cast<int>(chars_.size());
    blinkStart_ = engine().time().realtimeSinceStartup;
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the listeners run, so a nested call returns at the guard and onEndEdit fires
    // once per edit.
    focused_ = false;
    if (auto* input = engine().TryGet<Input>()) input->ReleaseTextFocus(this);
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnPointerDown(const PointerEventData& e) {
    pressedFrame_ = engine().time().frameCount;
    Selectable::OnPointerDown(e);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    auto* input = engine().TryGet<Input>();
    // A press on this field has set pressedFrame_ to the current frame and keeps the edit; a press
    // elsewhere ends it.
    if (!input || !IsInteractable() || (input->pointerDown() && pressedFrame_ != engine().time().frameCount)) {
        DeactivateInputField();
        return;
    }
    Ref<InputField> self(this);
    if (focusFrame_ == engine().time().frameCount) return Refresh();
    for (const TextEvent& e : input->textEvents()) {
        if (!self || !focused_) return;  // a listener ended the edit or destroyed the field
        switch (e.kind) {
            case TextEventKind::Text:
                if (InsertText(e.text)) Changed();
                break;
            case TextEventKind::Backspace:
                if (caret_ > 0) {  // the whole character before the caret, an emoji with its parts
                    const std::string before = Encode(chars_.substr(0, static_cast<size_t>(caret_)));
                    // n counts code points: a thumbs-up with a skin tone is one character but two
                    // code points, so both are erased and the caret moves back two.
                    int n = static_cast<int>(Decode(std::string(SplitCharacters(before).back())).size());
                    chars_.erase(static_cast<size_t>(caret_ - n), static_cast<size_t>(n));
                    caret_ -= n;
                    Changed();
                }
                break;
            case TextEventKind::Enter:
                DeactivateInputField();
                return;
        }
    }
    if (self) Refresh();
}

// At the default 0.85 blinks per second the period is about 1.18 s, with the caret shown for the
// first half. Changed restarts it, so the caret is visible right after typing.
bool InputField::CaretVisible() const {
    if (!focused_) return false;
    if (caretBlinkRate <= 0) return true;
    double period = 1.0 / caretBlinkRate;
    double t = std::fmod(engine().time().realtimeSinceStartup - blinkStart_, period);
    return t < period * 0.5;
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) {
        t->supportRichText = false;
        if (CaretVisible()) {
            std::u32string shown = chars_;
            shown.insert(shown.begin() + caret_, U'|');
            t->text = Encode(shown);
        } else {
            t->text = text_;
        }
    }
    // Tests chars_, not the shown string, so a caret in an empty field leaves the placeholder up.
    if (Graphic* p = placeholder.get()) p->SetEnabled(chars_.empty());
}

}  // namespace mossle
