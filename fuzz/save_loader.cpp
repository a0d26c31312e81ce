// Feeds arbitrary bytes to the save loader as if they were the save file: unscramble, parse, map.
// Whatever the bytes, the loader either returns a root or throws; it never crashes or hangs.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "state/data_manager.h"
#include "state/save_game_simple_encoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        // The inputs are plain JSON (the corpus is the JSON suite): scramble them as a save would be.
        std::string file = mossle::SaveGameSimpleEncoder::EncryptDecryptBytes(bytes, mossle::kDefaultEncodePassword);
        auto root = mossle::DataManager::LoadSaveBytes(file, mossle::kDefaultEncodePassword);
        (void)root;
    } catch (const std::exception&) {
    }
    return 0;
}
