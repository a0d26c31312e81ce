#pragma once
// Opening a web address or a mail draft in the desktop's applications (xdg-open).
//
// Rules: only "http:", "https:" and "mailto:" addresses are opened; anything else ("file:", a path,
// "javascript:", text with spaces or control characters) is refused and logged. The address is handed
// to the opener program as one argument through the ProcessLauncher (no shell). A mail draft is built
// as mailto:ADDRESS?subject=...&body=... with every part percent-encoded (a space is %20), so no part
// can add fields or break out of its own.

#include <string>

#include "platform/engine.h"

namespace mossle {

class ProcessLauncher;

class LinkOpener final : public EngineService {
public:
    // Keeps a reference to the launcher; it must outlive the opener.
    LinkOpener(ProcessLauncher& launcher, Logger& log, std::string program = "xdg-open");

    bool OpenURL(const std::string& url);
    bool OpenMailDraft(const std::string& address, const std::string& subject, const std::string& body);

    static bool IsAllowedUrl(const std::string& url);
    // Keeps A-Z a-z 0-9 - _ . ~ and encodes every other byte as %XX (upper-case hex).
    static std::string PercentEncode(const std::string& text, const std::string& alsoKeep = {});
    static std::string BuildMailto(const std::string& address, const std::string& subject, const std::string& body);

private:
    ProcessLauncher& launcher_;
    Logger& log_;
    std::string program_;
};

}  // namespace mossle
