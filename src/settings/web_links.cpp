/*
 * Checks the address prefix before asking for the LinkOpener, so a refused address never reaches
 * that service.
 */
#include "settings/web_links.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/services/link_opener.h"

namespace mossle {

// rfind from position 0 matches only a prefix; the size tests refuse a bare scheme.
bool IsWebLink(const std::string& url) {
    return (url.rfind("https://", 0) == 0 && url.size() > 8) || (url.rfind("http://", 0) == 0 && url.size() > 7);
}

bool OpenWebLink(Engine& engine, const std::string& url) {
    if (!IsWebLink(url)) {
        engine.log().Error("a link that is not a web address was not opened: " + url);
        return false;
    }
    auto* links = engine.TryGet<LinkOpener>();
    return links && links->OpenURL(url);
}

}  // namespace mossle
