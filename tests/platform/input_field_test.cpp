/*
 * Types into input fields through the real event system and checks the stored text, the shown
 * label, the callbacks and the request for a keyboard. A tap gives a field the focus, text events
 * then edit it in the order they were fed, and Enter, a press elsewhere, another field or
 * deactivation ends the edit. The content rules are tested through SetText, which filters and cuts
 * like typing does.
 */
#include <gtest/gtest.h>

#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "ui_test_support.h"

using namespace mossle;
using namespace mossle::testing;

namespace {
// Plain pointers into the scene: the nodes own these components, so a box is usable just as long
// as its node lives.
struct NameBox {
    Node* node;
    InputField* field;
    Text* label;
    Image* placeholder;
};
// The hint is a raycast target lying over the field, so a tap on the field's centre lands on a
// child and has to find its way up to the field.
NameBox MakeField(Finger& f, const char* name, Vec2 at = {0, 0}) {
    Node& n = f.Panel(f.engine.layer(Layer::Canvas), name, {400, 80}, at);
    Node& label = n.CreateUiChild("text");
    label.StretchToParent();
    Node& hint = f.Panel(n, "placeholder", {400, 80});
    auto& field = n.AddComponent<InputField>();
    field.textComponent = &label.AddComponent<Text>();
    field.placeholder = hint.GetComponent<Image>();
    field.caretBlinkRate = 0;  // caret always shown, so the label is predictable
    return {&n, &field, label.GetComponent<Text>(), hint.GetComponent<Image>()};
}
}  // namespace

TEST(InputField, TapFocusesTypingEditsAndEnterEnds) {
    Finger f;
    auto box = MakeField(f, "inputName");
    std::vector<std::string> changes, ends;
    box.field->onValueChanged.AddListener(Bind(box.field, [&](const std::string& s) { changes.push_back(s); }));
    box.field->onEndEdit.AddListener(Bind(box.field, [&](const std::string& s) { ends.push_back(s); }));

    f.input.FeedText("ignored");  // typed in the frame of the focusing tap, before the focus
    f.Tap(f.ScreenOf(*box.node));
    EXPECT_TRUE(box.field->isFocused());
    EXPECT_TRUE(f.input.textInputWanted());
    // Focus alone does not hide the hint; it goes once there is text.
    EXPECT_TRUE(box.placeholder->enabled());

    f.input.FeedText("Mo");
    f.input.FeedText("ß");
    f.input.FeedBackspace();
    f.input.FeedText("ss<b>");
    f.Frame();
    EXPECT_EQ(box.field->text(), "Moss<b>");
    // The caret is part of the label alone. The stored text never contains it, and the label loses
    // it when the edit ends.
    EXPECT_EQ(box.label->text, "Moss<b>|");
    EXPECT_FALSE(box.label->supportRichText);  // typed tags stay text
    EXPECT_FALSE(box.placeholder->enabled());
    // One change per event, not per frame, so the short-lived "Moß" is reported too. The backspace
    // takes both bytes of the ß.
    EXPECT_EQ(changes, (std::vector<std::string>{"Mo", "Moß", "Mo", "Moss<b>"}));

    f.input.FeedEnter();
    // Enter ends the focus at once, so text later in the same frame is dropped.
    f.input.FeedText("after");
    f.Frame();
    EXPECT_FALSE(box.field->isFocused());
    EXPECT_FALSE(f.input.textInputWanted());
    EXPECT_EQ(box.field->text(), "Moss<b>");
    EXPECT_EQ(box.label->text, "Moss<b>");
    EXPECT_EQ(ends, (std::vector<std::string>{"Moss<b>"}));
}

TEST(InputField, NamesAreCheckedAndCutToTheLimitInCharacters) {
    Finger f;
    auto box = MakeField(f, "inputName");
    box.field->contentType = InputContentType::Name;
    box.field->characterLimit = 12;
    struct Case {
        const char* typed;
        // Names keep letters, apostrophes and single spaces between words. Each word starts with a
        // capital and goes on in lower case, also beyond ASCII, and an apostrophe does not start a
        // new word. In the last case the stray lead byte is dropped without taking the space after
        // it.
        const char* kept;
    } cases[] = {
        {"rurad", "Rurad"},
        {" mr  o'malley", "Mr O'malley"},
        {"zoë ÉLAN", "Zoë Élan"},
        {"cat7 🐱!\n", "Cat "},  // a space may end a name being typed
        {"abcdefghijklmnop", "Abcdefghijkl"},
        {"éééééééééééééé", "Éééééééééééé"},  // twelve characters, 24 bytes
        {"bad\xff\xc3 utf8", "Bad Utf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box.field->SetText(c.typed);
        EXPECT_EQ(box.field->text(), c.kept);
    }
    box.field->contentType = InputContentType::Standard;
    // Standard text keeps emoji and drops control characters such as the tab. The limit of 12
    // still holds but is not reached.
    box.field->SetText("tab\there 🐱");
    EXPECT_EQ(box.field->text(), "tabhere 🐱");
    // An emoji with its skin tone, selector or joined parts is one character: kept whole or not at all.
    box.field->characterLimit = 4;
    // The letter and three emoji make four characters although they are many more code points; the
    // cat would be the fifth.
    box.field->SetText("a👍🏽❤️👩‍🌾🐱");
    EXPECT_EQ(box.field->text(), "a👍🏽❤️👩‍🌾");
}

TEST(InputField, BackspaceRemovesAWholeEmoji) {
    Finger f;
    auto box = MakeField(f, "inputNote");
    f.Tap(f.ScreenOf(*box.node));
    f.input.FeedText("a👍🏽");
    f.input.FeedBackspace();
    f.Frame();
    EXPECT_EQ(box.field->text(), "a");
}

TEST(InputField, PressElsewhereOrFocusingAnotherFieldEndsTheEdit) {
    Finger f;
    auto a = MakeField(f, "a", {0, 300});
    auto b = MakeField(f, "b", {0, -300});
    int endsOfA = 0;
    a.field->onEndEdit.AddListener(Bind(a.field, [&](const std::string&) { ++endsOfA; }));

    f.Tap(f.ScreenOf(*a.node));
    f.Tap(f.ScreenOf(*b.node));
    EXPECT_FALSE(a.field->isFocused());
    EXPECT_TRUE(b.field->isFocused());
    // Pressing b both leaves a and focuses another field, but a reports its end once.
    EXPECT_EQ(endsOfA, 1);
    f.input.FeedText("x");
    f.Frame();
    EXPECT_EQ(a.field->text(), "");
    EXPECT_EQ(b.field->text(), "x");

    f.Tap(f.ScreenOfCanvas({0, 800}));  // empty canvas
    EXPECT_FALSE(b.field->isFocused());
    EXPECT_FALSE(f.input.textInputWanted());

    f.Tap(f.ScreenOf(*a.node));
    a.node->SetActive(false);
    EXPECT_FALSE(a.field->isFocused());
    // Deactivating ends the edit right away, without waiting for a frame, and still reports it, so
    // the typed text is not lost to the listener.
    EXPECT_EQ(endsOfA, 2);
    EXPECT_FALSE(f.input.textInputWanted());
}
