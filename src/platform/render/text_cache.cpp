#include "platform/render/text_cache.h"

namespace mossle {

std::shared_ptr<const Texture> TextCache::Find(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) { ++misses_; return nullptr; }
    ++hits_;
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->picture;
}

void TextCache::Put(const std::string& key, std::shared_ptr<const Texture> picture) {
    if (!picture) return;
    if (auto it = entries_.find(key); it != entries_.end()) {
        bytes_ -= it->second->picture->rgba.size();
        lru_.erase(it->second);
        entries_.erase(it);
    }
    bytes_ += picture->rgba.size();
    lru_.push_front({key, std::move(picture)});
    entries_[key] = lru_.begin();
    while (bytes_ > budget_ && lru_.size() > 1) {
        Entry& old = lru_.back();
        bytes_ -= old.picture->rgba.size();
        entries_.erase(old.key);
        lru_.pop_back();
    }
}

}  // namespace mossle
