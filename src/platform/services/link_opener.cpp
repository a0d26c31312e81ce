/*
 * Checks an address against a short list of schemes and hands it to the opener program. Mail
 * drafts are first built into a mailto address and then take the same path as web links, so both
 * meet the same check and the same error logging.
 */
#include "platform/services/link_opener.h"

#include <algorithm>
#include <cctype>

#include "platform/log.h"
#include "platform/services/process_launcher.h"

namespace mossle {

LinkOpener::LinkOpener(ProcessLauncher& launcher, Logger& log, std::string program)
    : launcher_(launcher), log_(log), program_(std::move(program)) {}

bool LinkOpener::IsAllowedUrl(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // a real address has them percent-encoded
    auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    // Schemes are compared in lower case, so "HTTPS:" is accepted too; the address passed on keeps
    // its own spelling.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.rfind("//", 0) != 0) return false;
        // The search starts after the two slashes, so an end at 2 means an empty host: "///x" and
        // "//" are refused, while "//a.org/x" ends its host at 7 and passes.
        auto hostEnd = rest.find_first_of("/?#", 2);
        return hostEnd == std::string::npos ? rest.size() > 2 : hostEnd > 2;
    }
    if (scheme == "mailto") return !rest.empty();
    return false;
}

std::string LinkOpener::PercentEncode(const std::string& text, const std::string& alsoKeep) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || alsoKeep.find(static_cast<char>(c)) != std::string::npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits give the first digit and the low four the second: byte 0xC3
            // becomes %C3. The unsigned byte keeps both indexes within 0 to 15.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string LinkOpener::BuildMailto(const std::string& address, const std::string& subject, const std::string& body) {
    // An "&" inside the subject turns into %26 and so cannot start another field; the address
    // keeps "@" and "+" as they are.
    return "mailto:" + PercentEncode(address, "@+") + "?subject=" + PercentEncode(subject) + "&body=" +
           PercentEncode(body);
}

bool LinkOpener::OpenURL(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        log_.Error("link: refused to open \"" + url + "\" (only http, https and mailto addresses)");
        return false;
    }
    std::string error;
    if (!launcher_.Launch({program_, url}, &error)) {
        log_.Error("link: " + error);
        return false;
    }
    return true;
}

bool LinkOpener::OpenMailDraft(const std::string& address, const std::string& subject, const std::string& body) {
    return OpenURL(BuildMailto(address, subject, body));
}

}  // namespace mossle
