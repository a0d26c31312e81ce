#pragma once
// Localization from one authored table (content/localization.json):
//
//   {
//     "languages": {"en": "English", "fr": "Français", "es": "Español"},   // code -> own name, in order
//     "terms": {"UI/OKAY": {"en": "OK", "fr": "OK", "es": "Aceptar"}, ...}
//   }
//
// Rules: English ("en") must be among the languages; it is the fallback for a term missing in the
// current language, and a term missing in English too reads as the term itself. The table is read
// once and never changes; a file that cannot be read or parsed leaves an English-only table with no
// terms (every term shows as itself) and reports the problem in `error`. Main thread only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/localization.h"

namespace mossle {

class TableLocalization final : public Localization {
public:
    static constexpr const char* kEnglish = "en";

    TableLocalization();  // English only, no terms
    // Parses the table; false with a message when it is malformed (the table is then English only).
    bool LoadFromJson(const std::string& text, std::string* error = nullptr);

    // The language to start in: the --lang flag if given, else the player's last choice, else the
    // language of LANG ("fr_FR.UTF-8" -> "fr"), each only when the table has it; English otherwise.
    static std::string PickInitialLanguage(std::string_view langFlag, std::string_view lastChosen,
                                           std::string_view langEnv, const std::vector<std::string>& available);

    std::string CurrentLanguageCode() const override { return current_; }
    bool SetLanguage(const std::string& code) override;
    std::vector<std::string> LanguageCodes() const override { return codes_; }
    std::string Translate(const std::string& term) const override;
    bool HasTerm(const std::string& term) const override;
    std::string LanguageName(const std::string& code) const override;

private:
    void ResetToEnglishOnly();

    std::vector<std::string> codes_;
    std::map<std::string, std::string> names_;
    std::map<std::string, std::map<std::string, std::string>> terms_;  // term -> language -> text
    std::string current_ = kEnglish;
};

}  // namespace mossle
