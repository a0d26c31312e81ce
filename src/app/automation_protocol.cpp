/*
 * Reads one line of text into a Command without running anything or keeping state between lines.
 * ParseLine trims the line, checks its encoding, splits off the verb and lets that verb's branch
 * check its own arguments. The arguments are held in two forms: the untouched remainder, for paths
 * and file names that may contain spaces, and separate words, for numbers and keywords.
 */
#include "app/automation_protocol.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "platform/utf8.h"

namespace mossle::automation {

namespace {

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Accepts the text only if all of it is a number: "12x" fails because parsing stops at the x.
// from_chars takes no leading plus, so it is removed first and "+3600" gives 3600. Infinity and
// NaN are refused for floating types. After a failure, out may already hold the part that was
// read.
template <class T>
bool Number(const std::string& text, T& out) {
    std::string t = text;
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    if (ec != std::errc() || end != t.data() + t.size()) return false;
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

// The message must not be empty: a result with neither command nor error is what the driver takes
// for a blank line.
ParseResult Fail(std::string message) { return {std::nullopt, std::move(message)}; }
ParseResult Ok(Command c) { return {std::move(c), {}}; }

}  // namespace

ParseResult ParseLine(const std::string& raw) {
    std::string line = Trim(raw);
    if (line.empty()) return {};
    if (!IsValidUtf8(line)) return Fail("the line is not valid UTF-8");
    size_t space = line.find(' ');
    // Without a space, substr takes the whole line as the verb and the remainder stays empty.
    std::string verb = line.substr(0, space);
    std::string rest = space == std::string::npos ? std::string() : Trim(line.substr(space + 1));
    std::vector<std::string> args = Words(rest);

    auto needPath = [&](const char* what) -> std::optional<std::string> {
        if (rest.empty()) return std::nullopt;
        (void)what;
        // The whole remainder is the path, not just its first word, so spaces inside it are kept
        // as typed.
        return rest;
    };

    if (verb == "advance") {
        double s;
        // The order of the tests matters: the count guards args[0], and s has no value until
        // Number succeeds.
        if (args.size() != 1 || !Number(args[0], s) || s < 0) return Fail("advance needs SECONDS (0 or more)");
        // Every frame runs: a day is five million of them. Longer absences move the clocks instead.
        if (s > kMaxAdvanceSeconds) return Fail("advance runs at most 86400 seconds at a time; move the clocks with clock");
        return Ok(Advance{s});
    }
    if (verb == "frames") {
        int n;
        if (args.size() != 1 || !Number(args[0], n) || n < 0) return Fail("frames needs a count N (0 or more)");
        if (n > kMaxFrames) return Fail("frames runs at most 5184000 frames (a day) at a time; move the clocks with clock");
        return Ok(Frames{n});
    }
    if (verb == "tap" || verb == "get" || verb == "children") {
        auto path = needPath(verb.c_str());
        if (!path) return Fail(verb + " needs a PATH");
        if (verb == "tap") return Ok(Tap{*path});
        if (verb == "get") return Ok(Get{*path});
        return Ok(Children{*path});
    }
    if (verb == "drag") {
        // drag PATH DX DY [SECONDS]: the numbers are read from the end so a path may hold spaces.
        float dx, dy;
        double seconds = 0.3;
        if (args.size() < 3) return Fail("drag needs PATH DX DY [SECONDS]");
        size_t n = args.size();
        // The longer form is tried first. "My Node 3 4" reads 4 as seconds and 3 as DY, then fails
        // on "Node" and falls back to DX 3, DY 4. "Slot 5 10 20" does fit it, as path Slot, DX 5,
        // DY 10 and 20 seconds, so a path ending in a number needs SECONDS written out.
        bool withSeconds = args.size() >= 4 && Number(args[n - 1], seconds) && Number(args[n - 2], dy) &&
                           Number(args[n - 3], dx);
        if (!withSeconds) {
            // The failed attempt may have overwritten the default, with 4 in the example above.
            seconds = 0.3;
            if (!Number(args[n - 1], dy) || !Number(args[n - 2], dx)) return Fail("drag needs PATH DX DY [SECONDS]");
        }
        if (seconds < 0) return Fail("drag SECONDS must be 0 or more");
        if (seconds > kMaxDragSeconds) return Fail("drag runs at most 86400 seconds");
        // With at least three words, and four for the longer form, one or more are left for the
        // path. They are joined again by single spaces.
        size_t pathWords = n - (withSeconds ? 3 : 2);
        std::string path;
        for (size_t i = 0; i < pathWords; ++i) path += (i ? " " : "") + args[i];
        return Ok(Drag{path, dx, dy, seconds});
    }
    if (verb == "down" || verb == "move" || verb == "up") {
        float x, y;
        if (args.size() != 2 || !Number(args[0], x) || !Number(args[1], y)) return Fail(verb + " needs X Y (world units)");
        auto kind = verb == "down" ? Pointer::Kind::Down : verb == "move" ? Pointer::Kind::Move : Pointer::Kind::Up;
        return Ok(Pointer{kind, x, y});
    }
    if (verb == "back") return args.empty() ? Ok(Back{}) : Fail("back takes no arguments");
    // Works on the raw line, since trimming would lose spaces at the end. Only blanks can stand
    // before the verb, so the first "text" found is the verb itself. "text  hi " with two spaces
    // after the verb types " hi ".
    if (verb == "text") {
        // The rest of the line as written, spaces included: only the line break and the one space after
        // the verb are dropped.
        std::string typed = raw.substr(raw.find("text") + 4);
        while (!typed.empty() && (typed.back() == '\n' || typed.back() == '\r')) typed.pop_back();
        if (!typed.empty() && typed.front() == ' ') typed.erase(0, 1);
        if (typed.empty()) return Fail("text needs the UTF-8 text to type");
        return Ok(TypeText{typed});
    }
    if (verb == "key") {
        static const std::pair<const char*, NavKey> kKeys[] = {
            {"up", NavKey::Up},     {"down", NavKey::Down},          {"left", NavKey::Left},  {"right", NavKey::Right},
            {"tab", NavKey::Next},  {"shift-tab", NavKey::Previous}, {"enter", NavKey::Press}, {"space", NavKey::Press}};
        if (args.size() == 1)
            for (auto [name, key] : kKeys)
                if (args[0] == name) return Ok(Key{key});
        // Reached by an unknown key name as well as by a wrong number of words.
        return Fail("key needs one of up, down, left, right, tab, shift-tab, enter, space");
    }
    if (verb == "state") return args.empty() ? Ok(State{}) : Fail("state takes no arguments");
    if (verb == "save") return args.empty() ? Ok(Save{}) : Fail("save takes no arguments");
    if (verb == "log") return args.empty() ? Ok(Log{}) : Fail("log takes no arguments");
    if (verb == "quit") return args.empty() ? Ok(Quit{}) : Fail("quit takes no arguments");
    if (verb == "clock") {
        double s;
        // The shift may be negative and has no upper limit here, unlike the seconds of advance.
        if (args.size() != 2 || (args[0] != "device" && args[0] != "unbiased") || !Number(args[1], s))
            return Fail("clock needs device|unbiased and a shift in seconds, e.g. clock device +3600");
        return Ok(ShiftClock{args[0] == "device" ? ShiftClock::Which::Device : ShiftClock::Which::Unbiased, s});
    }
    if (verb == "ads") {
        if (args.size() == 1) {
            if (args[0] == "ready") return Ok(Ads{Ads::Mode::Ready});
            if (args[0] == "notready") return Ok(Ads{Ads::Mode::NotReady});
            if (args[0] == "reward") return Ok(Ads{Ads::Mode::Reward});
            if (args[0] == "close") return Ok(Ads{Ads::Mode::Close});
        }
        return Fail("ads needs ready|notready|reward|close");
    }
    if (verb == "background") {
        if (args.size() == 1 && (args[0] == "on" || args[0] == "off")) return Ok(Background{args[0] == "on"});
        return Fail("background needs on|off");
    }
    if (verb == "screenshot") {
        if (rest.empty()) return Fail("screenshot needs a FILE");
        return Ok(Screenshot{rest});
    }
    // Verbs are compared exactly, so "Tap" with a capital ends here.
    return Fail("unknown command " + verb);
}

}  // namespace mossle::automation
