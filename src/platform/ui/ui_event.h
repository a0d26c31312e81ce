#pragma once
// UiEvent: the listener list of a widget (a button's onClick, a slider's onValueChanged).
//
// Rules: listeners are Actions bound to their owners (platform/callback.h): a listener whose owner is
// gone is skipped and dropped, so a button never calls into a destroyed screen. Listeners run in the
// order they were added, on the main thread, when the widget invokes the event. A listener may add or
// remove listeners (itself included) while the event runs: one removed during the run is not called
// afterwards, one added is called from the next run on. AddListener returns an id for RemoveListener;
// a listener can also be removed by value (the same owner and member function).

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/callback.h"

namespace mossle {

template <class... Args>
class UiEvent {
public:
    using Listener = Action<Args...>;

    int AddListener(Listener listener) {
        int id = ++lastId_;
        entries_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveListener(const Listener& listener) {
        std::erase_if(entries_, [&](const Entry& e) { return e.listener == listener; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    int listenerCount() const {
        return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                              [](const Entry& e) { return e.listener.IsAlive(); }));
    }

    void Invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return !e.listener.IsAlive(); });
        std::vector<Entry> snapshot = entries_;  // Actions share their call, so a copy is cheap
        for (const Entry& e : snapshot) {
            bool stillThere = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == e.id; });
            if (stillThere) e.listener(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace mossle
