#pragma once

#include <QString>

namespace platform {

// The host's IPv4 addresses in the resolver's order, joined by one blank;
// the empty text when the host name resolves to nothing.
QString GetLocalIp();

} // namespace platform
