/*
 * Downloads a CSV export into memory with one blocking libcurl transfer. FetchCsv checks the
 * address and the token first, sets up the handle, and lets Append collect the body in a Body that
 * also records whether the size cap stopped it. The handle and the headers are released before the
 * outcome is judged, so the failure returns after that point have nothing left to free. Messages
 * use the address as Shown cuts it.
 */
#include "content_tool/https_fetch.h"

#include <algorithm>
#include <cctype>

#include <curl/curl.h>

#include "content_tool/cell_grid.h"

namespace mossle::content_tool {

namespace {

// `tooLarge` keeps the reason for a stopped transfer, because libcurl itself reports only a failed
// write.
struct Body {
    std::string bytes;
    bool tooLarge = false;
};

// libcurl's write callback, called once per chunk with the Body set as CURLOPT_WRITEDATA. A return
// value other than the chunk's size ends the transfer. The cap is tested before the chunk is
// added, so `bytes` never grows past kMaxSourceBytes.
size_t Append(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    size_t n = size * count;
    if (body->bytes.size() + n > kMaxSourceBytes) {
        body->tooLarge = true;
        return 0;  // stops the transfer
    }
    body->bytes.append(data, n);
    return n;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The address as messages show it: without a user, password or query, where a careless link could
// carry a secret.
std::string Shown(const std::string& address) {
    std::string shown = address.substr(0, address.find_first_of("?#"));
    size_t hostStart = shown.find("://");
    hostStart = hostStart == std::string::npos ? 0 : hostStart + 3;
    size_t at = shown.find('@', hostStart);
    if (at != std::string::npos && at < shown.find('/', hostStart)) shown.erase(hostStart, at + 1 - hostStart);
    return shown;
}

}  // namespace

std::optional<std::string> FetchCsv(const std::string& address, const FetchOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    const std::string shown = Shown(address);
    // A plain prefix test, so the scheme must be written in lower case.
    if (address.rfind("https://", 0) != 0) return fail(shown + ": only https:// addresses are fetched");
    // The token is pasted into a header line, where a line break would start another header.
    if (options.token.find_first_of("\r\n") != std::string::npos) return fail("the token holds a line break: refused");

    // A static local, so libcurl's global set-up runs once per process however often this is
    // called.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    CURL* curl = initialised ? curl_easy_init() : nullptr;
    if (!curl) return fail("cannot start libcurl");
    Body body;
    curl_slist* headers = nullptr;
    std::string authorization;
    if (!options.token.empty()) {
        authorization = "Authorization: Bearer " + options.token;
        // The list copies the text but the handle only points to the list, so `headers` has to
        // live until the transfer is over.
        headers = curl_slist_append(headers, authorization.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    // The header is sent to the first host only, never to another one a redirect names.
    curl_easy_setopt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.trustedCaFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.trustedCaFile.c_str());
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, options.timeoutSeconds);
    // Connecting gets at most 15 s of the whole time: the default 30 gives 15, a limit of 5 gives
    // 5.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, std::min(options.timeoutSeconds, 15L));
    // Refuses early when the server announces a larger length; Append covers a body whose length
    // is not announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxSourceBytes));
    // Keeps libcurl from using signals for its time limits.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    const char* typeInfo = nullptr;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &typeInfo);
    // Copied here because the text behind `typeInfo` belongs to the handle and goes with it in the
    // cleanup below.
    std::string contentType = typeInfo ? Lower(typeInfo) : "";
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
    std::fill(authorization.begin(), authorization.end(), '\0');

    // The messages name the address the author typed and libcurl's reason; neither holds the token.
    if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return fail(shown + ": the body is larger than " + std::to_string(kMaxSourceBytes >> 20) + " MB, refused");
    if (code == CURLE_OPERATION_TIMEDOUT) return fail(shown + ": no answer within " + std::to_string(options.timeoutSeconds) + " s");
    if (code == CURLE_TOO_MANY_REDIRECTS) return fail(shown + ": more than " + std::to_string(kMaxRedirects) + " redirects");
    if (code == CURLE_UNSUPPORTED_PROTOCOL) return fail(shown + ": a redirect leaves https, refused");
    if (code != CURLE_OK) return fail(shown + ": " + curl_easy_strerror(code));
    if (status != 200) return fail(shown + ": the server answered HTTP " + std::to_string(status));
    // An absent type is let through, and the prefix match accepts additions such as "text/csv;
    // charset=utf-8".
    bool csvType = contentType.empty() || contentType.rfind("text/csv", 0) == 0 ||
                   contentType.rfind("text/plain", 0) == 0 || contentType.rfind("application/csv", 0) == 0;
    // A page of markup sent under a plain text type is caught by its first non-blank character.
    size_t first = body.bytes.find_first_not_of(" \t\r\n");
    bool looksMarkup = first != std::string::npos && body.bytes[first] == '<';
    if (!csvType || looksMarkup)
        return fail(shown + ": the answer is not a CSV export (" + (contentType.empty() ? "markup" : contentType) +
                    "); is the sheet published as CSV?");
    // `bytes` is a member, which a return statement would copy without the move.
    return std::move(body.bytes);
}

}  // namespace mossle::content_tool
