#pragma once
// TextCache: the finished pictures of labels, shared by every label that shows the same text in the
// same style at the same size, so a label that does not change costs a lookup per frame.
//
// Rules: a service of the engine (main thread). Entries are keyed by a string the label builds from
// everything that shapes its picture. Pictures are shared (a label keeps drawing its picture even when
// the cache drops it); the least recently used go first once the cache holds more than its budget.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/engine.h"
#include "platform/render/texture.h"

namespace mossle {

// A label's picture in two layers of one size: `plain` holds the runs in the label's own colour, drawn
// white so that colour tints them as they are drawn; `coloured` holds what keeps its own colours (emoji,
// rich-text colour spans). Either may be null.
struct TextPicture {
    std::shared_ptr<const Texture> plain;
    std::shared_ptr<const Texture> coloured;
    size_t bytes() const { return (plain ? plain->rgba.size() : 0) + (coloured ? coloured->rgba.size() : 0); }
};

class TextCache : public EngineService {
public:
    explicit TextCache(size_t budgetBytes = 48u << 20) : budget_(budgetBytes) {}

    // An empty picture when the key is not cached.
    TextPicture Find(const std::string& key);
    void Put(const std::string& key, TextPicture picture);

    int64_t hits() const { return hits_; }
    int64_t misses() const { return misses_; }
    size_t bytes() const { return bytes_; }
    size_t count() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;
        TextPicture picture;
    };
    size_t budget_;
    size_t bytes_ = 0;
    int64_t hits_ = 0;  // thousands a second for as long as the game runs
    int64_t misses_ = 0;
    std::list<Entry> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> entries_;
};

}  // namespace mossle
