/*
 * Turns the argument list into an AppOptions, or into one error message at the first argument that
 * cannot be used. A single pass from left to right fills the fields, and options that take a value
 * consume the next argument too. Rules that involve two options are tested after the pass, so
 * their order on the line does not matter. On an error the options read so far stay filled in, so
 * callers look at the error first.
 */
#include "app/options.h"

#include <charconv>

namespace mossle {

namespace {
// Succeeds only when the number uses up the whole text: "12x" stops at the x and is refused, as
// are empty text, a leading space or plus sign, and a value too large for T. The output may
// already be written when this returns false, as with "12x", which leaves 12 there.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first x, so "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
// is not a whole number. The limits are inclusive: 90 to 8192 wide, 160 to 8192 high.
bool ParseWindow(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 90 && h >= 160 &&
           w <= 8192 && h <= 8192;
}
}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    AppOptions& o = parsed.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own step then passes over it. The value is taken
        // as it stands, even if it begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) { parsed.error = a + " needs a value"; return false; }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--drive") o.drive = true;
        else if (a == "--check-content") o.checkContent = true;
        else if (a == "--dev") o.dev = true;
        else if (a == "--version") o.version = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--frames") {
            if (!value(v)) break;
            // Negative counts are refused because -1 in the field means that no count was given; 0
            // is accepted.
            if (!ParseNumber(v, o.frames) || o.frames < 0) { parsed.error = "--frames needs a whole number of frames"; break; }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) break;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) break;
            // An unset variable in a script must not mean the player's own save folder.
            if (o.dataDir.empty()) { parsed.error = "--data-dir needs a folder (an empty one is not a folder)"; break; }
        } else if (a == "--lang") {
            if (!value(o.lang)) break;
            if (o.lang.empty()) { parsed.error = "--lang needs a language code: en, fr or es"; break; }
        } else if (a == "--seed") {
            if (!value(v)) break;
            // Being unsigned, it makes the parser refuse a minus sign. The option is set only
            // after a good parse, which keeps a seed of 0 distinct from no seed.
            uint64_t seed = 0;
            if (!ParseNumber(v, seed)) { parsed.error = "--seed needs a whole number"; break; }
            o.seed = seed;
        } else if (a == "--drawing") {
            if (!value(o.drawing)) break;
            if (o.drawing != "auto" && o.drawing != "gpu" && o.drawing != "cpu") {
                parsed.error = "--drawing needs auto, gpu or cpu";
                break;
            }
        } else if (a == "--window") {
            if (!value(v)) break;
            if (!ParseWindow(v, o.windowWidth, o.windowHeight)) { parsed.error = "--window needs WIDTHxHEIGHT, e.g. 540x960"; break; }
        } else {
            parsed.error = "unknown option " + a;
            break;
        }
    }
    // The empty-error tests here and below keep the first message from being replaced by a later
    // one.
    if (parsed.error.empty() && o.drive && !o.headless) parsed.error = "--drive needs --headless";
    // A windowed run without a frame count has no set last frame to write.
    if (parsed.error.empty() && !o.screenshot.empty() && !o.headless && o.frames < 0)
        parsed.error = "--screenshot needs --frames N (and --headless for a run without a window)";
    return parsed;
}

std::string UsageText() {
    return "Usage: mossle [options]\n"
           "  (no options)              play in a window\n"
           "  --headless --drive        run without a window, driven by the automation protocol on stdin\n"
           "  --headless --frames N --screenshot out.png\n"
           "                            run N frames offscreen and write what the screen shows\n"
           "  --check-content           check the authored content and list every problem\n"
           "  --data-dir DIR            keep the save, photos and logs in DIR\n"
           "  --lang CODE               language: en, fr or es\n"
           "  --seed N                  seed of the game's random numbers\n"
           "  --window WxH              window size in pixels, or the offscreen size with --headless (default 540x960)\n"
           "  --drawing auto|gpu|cpu    how the window draws: on the GPU unless its driver draws on the CPU (auto),\n"
           "                            on the GPU always, or always with the game's own rasterizer\n"
           "  --dev                     show the developer panel\n"
           "  --version, --help\n";
}

}  // namespace mossle
