/*
 * Turns each input line into one line of JSON: Answer parses the line, Execute runs the command on
 * the session and builds the reply, and Run repeats this over a stream. Execute tries the
 * alternatives of the command one after another, and the branch that matches returns the whole
 * answer. Failures come back as ok false with a message rather than ending the run. The quit
 * command sets the flag that stops Run's loop, and a failed last save turns the exit code to 1.
 */
#include "app/automation_driver.h"

#include <nlohmann/json.hpp>

#include <iostream>

#include "app/game_session.h"
#include "platform/node.h"
#include "platform/ui/focus.h"
#include "platform/services/rewarded_video_service.h"
#include "platform/camera.h"
#include "platform/services/virtual_clock.h"

namespace mossle {

// Answers keep their keys in the order they are written: "ok" first.
using json = nlohmann::ordered_json;
using namespace automation;

namespace {
// Answers carry outside text (paths, file names, log lines): a malformed byte is written as U+FFFD
// rather than failing the answer.
std::string Dump(const json& answer) { return answer.dump(-1, ' ', false, json::error_handler_t::replace); }
std::string Fail(const std::string& error) { return Dump(json{{"ok", false}, {"error", error}}); }
json Ok() { return json{{"ok", true}}; }
json Pair(Vec2 v) { return json::array({v.x, v.y}); }
}  // namespace

std::string AutomationDriver::Answer(const std::string& line) {
    ParseResult parsed = ParseLine(line);
    // Neither a command nor an error means a blank line; the empty string tells Run to write
    // nothing.
    if (!parsed.command) return parsed.error.empty() ? std::string() : Fail(parsed.error);
    try {
        return Execute(*parsed.command);
    } catch (const std::exception& e) {
        // An exception thrown while a command runs becomes a failed answer, so Run can go on to
        // the next line.
        return Fail(std::string("the game failed: ") + e.what());
    }
}

std::string AutomationDriver::Execute(const Command& command) {
    GameSession& s = session_;
    Engine& engine = s.engine();
    // Shared by advance and frames. It is called after the run, so it reports the time and frame
    // that were reached.
    auto timeAnswer = [&] {
        json a = Ok();
        a["time"] = engine.time().time;
        a["frame"] = engine.time().frameCount;
        return Dump(a);
    };

    if (auto* c = std::get_if<Advance>(&command)) { s.Advance(c->seconds); return timeAnswer(); }
    if (auto* c = std::get_if<Frames>(&command)) { s.Frames(c->count); return timeAnswer(); }
    if (auto* c = std::get_if<Tap>(&command)) {
        std::string error;
        Node* node = s.Find(c->path);
        // Read before the tap, because the tap lets the game react and the node may have moved or
        // gone afterwards.
        Vec2 at = node ? s.ScreenCentreOf(*node) : Vec2{};
        if (!s.Tap(c->path, &error)) return Fail("tap: " + error);
        json a = Ok();
        a["screen"] = Pair(at);
        return Dump(a);
    }
    if (auto* c = std::get_if<Drag>(&command)) {
        std::string error;
        Node* node = s.Find(c->path);
        // The start is needed in world units, since DX and DY are added to it below. It is taken
        // before the drag moves anything. From (1, 2) a drag by 3, 0 answers from [1,2] and to
        // [4,2]; the end is computed, not measured.
        Vec2 from = node ? s.WorldPointOf(s.ScreenCentreOf(*node)) : Vec2{};
        if (!s.Drag(c->path, {c->dx, c->dy}, c->seconds, &error)) return Fail("drag: " + error);
        json a = Ok();
        a["from"] = Pair(from);
        a["to"] = Pair(from + Vec2{c->dx, c->dy});
        return Dump(a);
    }
    if (auto* c = std::get_if<Pointer>(&command)) {
        Vec2 world{c->x, c->y};
        if (c->kind == Pointer::Kind::Down) s.PointerDown(world);
        else if (c->kind == Pointer::Kind::Move) s.PointerMove(world);
        else s.PointerUp(world);
        // One frame follows each pointer event before the answer, so a press, its moves and its
        // release fall in separate frames.
        s.Frame();
        json a = Ok();
        a["screen"] = Pair(s.ScreenPointOf(world));
        return Dump(a);
    }
    if (std::holds_alternative<Back>(command)) { s.Back(); return Dump(Ok()); }
    if (auto* c = std::get_if<TypeText>(&command)) { s.TypeText(c->text); return Dump(Ok()); }
    if (auto* c = std::get_if<Key>(&command)) {
        s.PressKey(c->key);
        // Looked up after the key press, so the answer names the node that holds the focus now, or
        // null when none does.
        Node* focused = s.engine().Get<Focus>().focused();
        json a = Ok();
        a["focus"] = focused ? json(focused->name()) : json(nullptr);
        return Dump(a);
    }
    if (auto* c = std::get_if<Get>(&command)) {
        auto r = s.Get(c->path);
        if (!r) return Fail("get: no node at " + c->path);
        json a = Ok();
        a["active"] = r->active;
        a["visible"] = r->visible;
        // A node without a text or sprite answers null, so a successful answer has the same keys
        // for any node.
        a["text"] = r->text ? json(*r->text) : json(nullptr);
        a["sprite"] = r->sprite ? json(*r->sprite) : json(nullptr);
        a["interactable"] = r->interactable;
        a["world"] = Pair(r->world);
        a["screen"] = json::array({r->screen.x, r->screen.y, r->screen.w, r->screen.h});
        return Dump(a);
    }
    if (auto* c = std::get_if<Children>(&command)) {
        Node* node = s.Find(c->path);
        if (!node) return Fail("children: no node at " + c->path);
        json names = json::array();
        for (auto& child : node->children()) names.push_back(child->name());
        json a = Ok();
        a["children"] = names;
        return Dump(a);
    }
    if (std::holds_alternative<State>(command)) {
        auto text = s.StateJson();
        if (!text) return Fail("state: the game state does not exist yet");
        // The state's own text, as the save writes it: its keys stay in file order.
        return std::string(R"({"ok":true,"state":)") + *text + "}";
    }
    if (std::holds_alternative<Save>(command)) {
        std::string error;
        if (!s.SaveNow(&error)) return Fail("save: " + error);
        return Dump(Ok());
    }
    if (auto* c = std::get_if<ShiftClock>(&command)) {
        bool device = c->which == ShiftClock::Which::Device;
        if (!(device ? s.ShiftDeviceClock(c->seconds) : s.ShiftUnbiasedClock(c->seconds)))
            return Fail("clock: only a headless game has a clock to move");
        json a = Ok();
        auto* clock = s.virtualClock();
        // The answer holds the new reading of the clock that was moved, under that clock's own
        // name.
        a[device ? "device" : "unbiased"] =
            (device ? clock->DeviceNow() : clock->UnbiasedNow()).ToInvariantString();
        return Dump(a);
    }
    if (auto* c = std::get_if<Ads>(&command)) {
        auto& video = engine.Get<RewardedVideoService>();
        switch (c->mode) {
            case Ads::Mode::Ready: video.ScriptReady(); break;
            case Ads::Mode::NotReady: video.ScriptNotReady(); break;
            case Ads::Mode::Reward:
                // With no video to act on, the command fails here and the frame below is not run.
                if (!video.ScriptReward()) return Fail("ads: no video is on screen");
                break;
            case Ads::Mode::Close:
                if (!video.ScriptClose()) return Fail("ads: no video is on screen");
                break;
        }
        s.Frame();  // rewards are handed back on the main thread
        return Dump(Ok());
    }
    if (auto* c = std::get_if<Background>(&command)) {
        // As the window's loop does when it is hidden or shown again (the quit-save and reminders follow).
        engine.SendApplicationPause(c->on);
        return Dump(Ok());
    }
    if (auto* c = std::get_if<Screenshot>(&command)) {
        std::string error;
        if (!s.Screenshot(c->file, &error)) return Fail("screenshot: " + error);
        json a = Ok();
        a["file"] = c->file;
        // The size comes from the camera's screen, not from the written file.
        a["width"] = engine.Get<Camera>().screenWidth();
        a["height"] = engine.Get<Camera>().screenHeight();
        return Dump(a);
    }
    if (std::holds_alternative<Log>(command)) {
        json a = Ok();
        a["lines"] = engine.log().RecentLines(200);
        return Dump(a);
    }
    if (std::holds_alternative<Quit>(command)) {
        // Set before the session quits, so a failed save still ends Run's loop and Run does not
        // quit the session a second time. The failure lives on in the exit code.
        quit_ = true;
        if (!s.Quit()) {
            exitCode_ = 1;
            return Fail("quit: the last save could not be written, progress since the last good save is lost: " +
                        s.LatestSaveProblem());
        }
        return Dump(Ok());
    }
    // Each alternative of Command has a branch above; this answers one added to the variant
    // without a branch here.
    return Fail("unknown command");
}

int AutomationDriver::Run(std::istream& in, std::ostream& out, const volatile sig_atomic_t* stop) {
    std::string line;
    // A null stop pointer means the run can't be stopped this way.
    auto stopped = [stop] { return stop && *stop; };
    while (!quit_ && !stopped() && std::getline(in, line)) {
        // Checked again because the flag may be set during the wait for input; a line read by then
        // is dropped without an answer.
        if (stopped()) break;
        std::string answer = Answer(line);
        if (answer.empty()) continue;
        out << answer << '\n';
        // Flushed after each answer, so a caller that waits for the reply before sending its next
        // command isn't left hanging, and a failed write shows in the test below.
        out.flush();
        // Nobody reads the answers any more (the pipe closed): as the end of input, the game quits.
        if (!out) break;
    }
    if (stopped()) session_.engine().log().Info("Told to stop: quitting");
    // Reached with quit_ unset after the end of input, a closed output or a stop. No command is
    // left to answer then, so a failed save is reported on the error stream.
    if (!quit_ && !session_.Quit()) {
        std::cerr << "mossle: the last save could not be written: " << session_.LatestSaveProblem() << '\n';
        exitCode_ = 1;
    }
    return exitCode_;
}

}  // namespace mossle
