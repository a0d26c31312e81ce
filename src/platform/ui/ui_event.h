#pragma once
// UiEvent: the listener list of a widget (a button's onClick, a slider's onValueChanged).
//
// Rules: listeners run in the order they were added, on the main thread, when the widget invokes the
// event. A listener may add or remove listeners (itself included) while the event runs: one removed
// during the run is not called afterwards, one added is called from the next run on. AddListener
// returns an id for RemoveListener.

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace mossle {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        int id = ++lastId_;
        entries_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    int listenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) const {
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            bool stillThere = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == e.id; });
            if (stillThere) (*e.listener)(args...);
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;  // shared so a listener removing itself keeps running safely
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace mossle
