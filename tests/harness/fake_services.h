#pragma once
// Small stand-ins for the device services in state tests: a clock that shows what the test sets, and a
// localization with a fixed language.

#include <string>
#include <vector>

#include "platform/services/clocks.h"
#include "platform/services/localization.h"

namespace mossle {

class FixedDeviceClock : public DeviceClock {
public:
    explicit FixedDeviceClock(DateTime now) : now_(now) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime now) { now_ = now; }
    void AddSeconds(double s) { now_ = now_.AddSeconds(s); }

private:
    DateTime now_;
};

class FixedUnbiasedClock : public UnbiasedClock {
public:
    DateTime Now() const override { return DateTime::FromParts(2026, 12, 23, 4, 15).value(); }
    void Touch() override { ++touches; }
    int touches = 0;
};

class FixedLocalization : public Localization {
public:
    explicit FixedLocalization(std::string code = "en") : code_(std::move(code)) {}
    std::string CurrentLanguageCode() const override { return code_; }
    bool SetLanguage(const std::string& code) override {
        code_ = code;
        RaiseLanguageChanged();
        return true;
    }
    std::vector<std::string> LanguageCodes() const override { return {"en", "fr", "es"}; }
    std::string Translate(const std::string& term) const override { return term; }
    bool HasTerm(const std::string&) const override { return false; }

private:
    std::string code_;
};

}  // namespace mossle
