/*
 * Pairs a recency list with a map of iterators into it, so finding, refreshing and evicting need
 * no search through the list.
 */
#include "platform/render/text_cache.h"

namespace mossle {

TextPicture TextCache::Find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) { ++misses_; return {}; }
    ++hits_;
    // splice moves the node without invalidating the stored iterator.
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->picture;
}

void TextCache::Put(const std::string& key, TextPicture picture) {
    if (!picture.plain && !picture.coloured) return;
    if (auto it = entries_.find(key); it != entries_.end()) {
        bytes_ -= it->second->picture.bytes();
        lru_.erase(it->second);
        entries_.erase(it);
    }
    bytes_ += picture.bytes();
    lru_.push_front({key, std::move(picture)});
    entries_[key] = lru_.begin();
    // The newest picture stays even when it alone exceeds the budget.
    while (bytes_ > budget_ && lru_.size() > 1) {
        Entry& old = lru_.back();
        bytes_ -= old.picture.bytes();
        entries_.erase(old.key);
        lru_.pop_back();
    }
}

}  // namespace mossle
