#pragma once
// Action: a callback bound to the object it speaks for.
//
//   btnClose->onClick.AddListener(Bind(this, &PopupWaterController::OnCloseClicked));
//   Tweens::Fade(*panel, 0, 0.2f).OnComplete(Bind(this, [this] { node().SetActive(false); }));
//   onBack.RemoveListener(Bind(this, &PopupWaterController::OnCloseClicked));   // by value
//
// Rules: an Action holds a checked handle on its owner (a node, a behaviour: any engine Object) and a
// member function or a callable. Calling it does nothing once the owner is gone, so a button, a tween, a
// dialog or the back-key list that outlives a screen never runs into the freed screen. Two Actions of
// the same owner and the same member function compare equal, however they were made; Actions made from
// callables are equal only to copies of themselves (a callable has no name to compare). An empty Action
// ("no action") is equal to every other empty one and calling it does nothing. Main thread only, like the
// objects it points at. A callable bound to an owner should capture only that owner and plain values:
// whatever else it captures is not checked.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/object.h"

namespace mossle {

template <class... Args>
class Action {
public:
    Action() = default;
    Action(std::nullptr_t) {}  // NOLINT: reads like "no action"

    // Use Bind() to make one.
    template <class T, class Method>
    static Action Member(T* owner, Method method) {
        static_assert(sizeof(Method) <= kKeySize, "member function pointer larger than the key");
        Action a;
        a.SetOwner(owner);
        if (!owner) return a;
        a.call_ = std::make_shared<const Call>([owner, method](Args... args) { (owner->*method)(args...); });
        std::memcpy(a.key_.data(), &method, sizeof(Method));
        a.keyType_ = &typeid(Method);
        return a;
    }
    template <class T, class F>
    static Action Callable(T* owner, F&& callable) {
        Action a;
        a.SetOwner(owner);
        if (!owner) return a;
        a.call_ = std::make_shared<const Call>(std::forward<F>(callable));
        return a;
    }

    // True when there is something to call: bound, and the owner still lives.
    bool IsAlive() const { return call_ && life_ && life_->alive; }
    explicit operator bool() const { return IsAlive(); }
    bool empty() const { return !call_; }
    // The owner while it lives; none after.
    const Object* owner() const { return IsAlive() ? owner_ : nullptr; }

    void operator()(Args... args) const {
        if (!IsAlive()) return;
        std::shared_ptr<const Call> keep = call_;  // the call may reassign or destroy this Action
        (*keep)(args...);
    }

    friend bool operator==(const Action& a, const Action& b) {
        if (a.empty() || b.empty()) return a.empty() && b.empty();
        if (a.life_ != b.life_) return false;  // one token per object and lifetime
        if (!a.keyType_ || !b.keyType_) return a.call_ == b.call_;
        return *a.keyType_ == *b.keyType_ && a.key_ == b.key_;
    }

private:
    using Call = std::function<void(Args...)>;
    static constexpr std::size_t kKeySize = 2 * sizeof(void*);

    template <class T>
    void SetOwner(T* owner) {
        static_assert(std::is_base_of_v<Object, T>, "an Action's owner is an engine object");
        if (!owner) return;
        owner_ = owner;
        life_ = owner_->lifeToken();
    }

    const Object* owner_ = nullptr;
    std::shared_ptr<LifeToken> life_;  // the owner's life token: alive flag and identity
    std::shared_ptr<const Call> call_;
    std::array<unsigned char, kKeySize> key_{};  // the member function pointer's bytes
    const std::type_info* keyType_ = nullptr;    // its type; none for a callable
};

namespace detail {
template <class F>
struct CallableArgs : CallableArgs<decltype(&std::remove_cvref_t<F>::operator())> {};
template <class C, class R, class... A>
struct CallableArgs<R (C::*)(A...) const> {
    using type = Action<A...>;
};
template <class C, class R, class... A>
struct CallableArgs<R (C::*)(A...)> {
    using type = Action<A...>;
};
}  // namespace detail

// An owner's member function. The owner may be of a class derived from the method's.
// The Action takes the method's own parameter types (a `const std::string&` stays one).
template <class O, class T, class R, class... A>
    requires std::is_base_of_v<T, O>
Action<A...> Bind(O* owner, R (T::*method)(A...)) {
    return Action<A...>::Member(static_cast<T*>(owner), method);
}
template <class O, class T, class R, class... A>
    requires std::is_base_of_v<T, O>
Action<A...> Bind(O* owner, R (T::*method)(A...) const) {
    return Action<A...>::Member(static_cast<T*>(owner), method);
}
// A callable (a lambda) that speaks for `owner`; its arguments are deduced from its call operator.
// (Its type is worked out in the body, so that a member function pointer held in a variable never reaches
// CallableArgs: clang forms the return type before it checks the constraint.)
template <class O, class F>
    requires(!std::is_member_function_pointer_v<std::remove_cvref_t<F>>)
auto Bind(O* owner, F&& callable) {
    using Bound = typename detail::CallableArgs<F>::type;
    return Bound::Callable(owner, std::forward<F>(callable));
}
template <class O, class M>
auto Bind(O& owner, M&& method) {
    return Bind(&owner, std::forward<M>(method));
}

}  // namespace mossle
