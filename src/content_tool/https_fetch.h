#pragma once
// Fetching a published sheet's CSV export over https with libcurl.
//
// Rules: only https, for the address and for every redirect (at most kMaxRedirects); the peer's
// certificate is always verified (`trustedCaFile` only swaps the trusted authorities, for a test
// server); a token, when given, goes out as an Authorization header and appears in no message; the
// whole transfer has a time limit and the body a size cap; a body that is not CSV is refused.

#include <optional>
#include <string>

namespace mossle::content_tool {

constexpr long kMaxRedirects = 3;

struct FetchOptions {
    std::string token;          // from MOSSLE_SHEET_TOKEN; empty: none
    std::string trustedCaFile;  // empty: the system's authorities
    long timeoutSeconds = 30;
};

std::optional<std::string> FetchCsv(const std::string& address, const FetchOptions& options, std::string* error);

}  // namespace mossle::content_tool
