#pragma once
// The command line of the `mossle` binary.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mossle {

struct AppOptions {
    bool headless = false;
    bool drive = false;               // --drive: automation protocol on stdin/stdout
    int frames = -1;                  // --frames N: run N frames and stop
    std::string screenshot;           // --screenshot FILE: write the last frame as PNG
    bool checkContent = false;
    std::string dataDir;              // --data-dir DIR: persistent data folder
    std::string lang;                 // --lang CODE
    std::optional<uint64_t> seed;     // --seed N
    int windowWidth = 540, windowHeight = 960;
    std::string drawing = "auto";     // --drawing auto|gpu|cpu: how the window draws
    bool dev = false;
    bool version = false;
    bool help = false;
};

struct ParsedOptions {
    AppOptions options;
    std::string error;  // empty when the line was understood
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace mossle
