#pragma once
// Localization: the current language and the translation of the game's terms ("UI/OKAY").
//
// Rules: a term with no translation in the current language falls back to English, and a term unknown
// in every language is shown as the term itself, so a missing text is visible but never empty. Changing
// the language raises `languageChanged` listeners at once; texts refresh themselves from it. Every term
// asked for that the current language lacks is noted (missingTerms), so a check can open every screen
// and find texts that would show in English or as the term itself.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/callback.h"
#include "platform/engine.h"

namespace mossle {

class Localization : public EngineService {
public:
    virtual std::string CurrentLanguageCode() const = 0;
    virtual bool SetLanguage(const std::string& code) = 0;  // false for a language the game lacks
    virtual std::vector<std::string> LanguageCodes() const = 0;
    virtual std::string Translate(const std::string& term) const = 0;
    virtual bool HasTerm(const std::string& term) const = 0;
    // The language's own name for the settings ("Français"); the code itself when unnamed.
    virtual std::string LanguageName(const std::string& code) const { return code; }

    using Listener = Action<>;  // bound to the text or screen that refreshes
    int AddLanguageChangedListener(Listener l);
    void RemoveLanguageChangedListener(int id);
    // The service that keeps the player's choice for the next start hears every change first.
    void SetChoiceKeeper(std::function<void(const std::string& code)> keep) { keepChoice_ = std::move(keep); }

    // The terms asked for since the last clear that have no text in the language current then.
    const std::set<std::string>& missingTerms() const { return missing_; }
    void ClearMissingTerms() { missing_.clear(); }

protected:
    void RaiseLanguageChanged();
    // A translation asked for found no text in the current language.
    void NoteMissing(const std::string& term) const {
        if (!term.empty()) missing_.insert(term);
    }

private:
    mutable std::set<std::string> missing_;
    std::vector<std::pair<int, Listener>> listeners_;
    std::function<void(const std::string&)> keepChoice_;
    int nextId_ = 1;
};

// The term in the engine's current language; the term itself when the engine has no localization.
std::string Translate(Engine& engine, const std::string& term);

}  // namespace mossle
