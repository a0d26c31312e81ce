#pragma once
// Opening a web address from the content (the store page, the fan page): only an "http://" or "https://"
// address is opened, through the desktop's link opener; anything else is refused and logged, whatever the
// content holds.

#include <string>

namespace mossle {

class Engine;

bool IsWebLink(const std::string& url);
// False when the address was refused or no opener runs.
bool OpenWebLink(Engine& engine, const std::string& url);

}  // namespace mossle
