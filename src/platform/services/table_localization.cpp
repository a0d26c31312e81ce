/*
 * Holds the languages and their texts in maps filled from one JSON table, and looks terms up for
 * the current language with English as the fallback. LoadFromJson() builds new maps on the side
 * and installs them only once the whole table has passed its checks; a failure resets to English
 * alone. SetLanguage() accepts only codes in the loaded table, so current_ is a key of names_ at
 * all times, and Translate() relies on these same maps. PickInitialLanguage() uses no object
 * state: the caller passes the codes to choose from.
 */
#include "platform/services/table_localization.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace mossle {

TableLocalization::TableLocalization() { ResetToEnglishOnly(); }

void TableLocalization::ResetToEnglishOnly() {
    codes_ = {kEnglish};
    names_ = {{kEnglish, "English"}};
    terms_.clear();
    current_ = kEnglish;
}

bool TableLocalization::LoadFromJson(const std::string& text, std::string* error) {
    // Every failure goes through here, so a table loaded earlier is dropped as well, and the
    // current language returns to English.
    auto fail = [&](const std::string& why) {
        ResetToEnglishOnly();
        if (error) *error = why;
        return false;
    };
    nlohmann::ordered_json doc;  // ordered: the file's language order is the game's
    try {
        doc = nlohmann::ordered_json::parse(text);
    } catch (const std::exception& e) {
        return fail(std::string("localization: not JSON: ") + e.what());
    }
    if (!doc.is_object() || !doc.contains("languages") || !doc["languages"].is_object())
        return fail("localization: missing object \"languages\"");
    if (!doc.contains("terms") || !doc["terms"].is_object()) return fail("localization: missing object \"terms\"");

    std::vector<std::string> codes;
    std::map<std::string, std::string> names;
    for (auto& [code, name] : doc["languages"].items()) {
        if (!name.is_string()) return fail("localization: languages/" + code + " is not a text");
        codes.push_back(code);
        names[code] = name.get<std::string>();
    }
    // Translate() falls back to English and the reset selects it, so a table without it is
    // refused.
    if (!names.contains(kEnglish)) return fail("localization: English (\"en\") is missing from languages");

    std::map<std::string, std::map<std::string, std::string>> terms;
    // Languages are read first because each text's code is checked against them. A term with an
    // empty object adds no entry, so HasTerm() is false for it; an empty text is stored and counts
    // as a term.
    for (auto& [term, texts] : doc["terms"].items()) {
        if (!texts.is_object()) return fail("localization: terms/" + term + " is not an object");
        for (auto& [code, value] : texts.items()) {
            if (!value.is_string()) return fail("localization: terms/" + term + "/" + code + " is not a text");
            if (!names.contains(code)) return fail("localization: terms/" + term + "/" + code + " is no language");
            terms[term][code] = value.get<std::string>();
        }
    }
    codes_ = std::move(codes);
    names_ = std::move(names);
    terms_ = std::move(terms);
    // The chosen language survives a reload when the new table still has it. No change is raised
    // here; only SetLanguage() does that.
    if (!names_.contains(current_)) current_ = kEnglish;
    return true;
}

std::string TableLocalization::PickInitialLanguage(std::string_view langFlag, std::string_view lastChosen,
                                                   std::string_view langEnv, const std::vector<std::string>& available) {
    auto has = [&](std::string_view c) { return std::find(available.begin(), available.end(), c) != available.end(); };
    if (!langFlag.empty() && has(langFlag)) return std::string(langFlag);
    if (!lastChosen.empty() && has(lastChosen)) return std::string(lastChosen);
    // LANG looks like "fr_FR.UTF-8", "es_ES" or "fr"; "C" and "POSIX" name no language.
    std::string_view env = langEnv.substr(0, langEnv.find_first_of("_.@"));
    // "fr_FR.UTF-8" is cut at the first "_" and leaves "fr"; "fr" has no separator and stays
    // whole. The flag and the last choice are compared uncut, so they must equal a code exactly.
    if (!env.empty() && has(env)) return std::string(env);
    return kEnglish;
}

bool TableLocalization::SetLanguage(const std::string& code) {
    if (!names_.contains(code)) return false;
    if (code == current_) return true;
    current_ = code;
    // Raised after current_ is set, so a listener that translates at once gets the new language.
    // Choosing the current language again succeeds without raising it.
    RaiseLanguageChanged();
    return true;
}

std::string TableLocalization::Translate(const std::string& term) const {
    auto it = terms_.find(term);
    if (it == terms_.end()) {
        NoteMissing(term);
        return term;
    }
    // An empty translation counts as missing: a text is never blank because a translator skipped it.
    if (auto t = it->second.find(current_); t != it->second.end() && !t->second.empty()) return t->second;
    // Noted even when English then fills the gap: with French current and only "OK" in English,
    // the player sees "OK" and the term is still recorded as missing.
    NoteMissing(term);
    if (auto t = it->second.find(kEnglish); t != it->second.end() && !t->second.empty()) return t->second;
    return term;
}

bool TableLocalization::HasTerm(const std::string& term) const { return terms_.contains(term); }

// An unknown code is returned as its own name, so the caller has something to show.
std::string TableLocalization::LanguageName(const std::string& code) const {
    auto it = names_.find(code);
    return it == names_.end() ? code : it->second;
}

}  // namespace mossle
