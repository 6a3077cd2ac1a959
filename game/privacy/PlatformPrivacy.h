// Facts about the platform that the consent requests carry: the platform code and the application id.
#pragma once

#include <string>

#include "platform/device/DeviceFacts.h"

namespace lullen::game {

/// The platform code ("AND", "IOS", "LNX"...) and the application's identifier.
class PlatformPrivacy {
public:
    /// Reads the facts and logs them on one "[Platform]   " line.
    explicit PlatformPrivacy(const platform::DeviceFacts& device);
    /// The first three characters of the platform-and-version text.
    std::string platformOS;
    /// The application's identifier; "none" when the device reports none.
    std::string applicationID;
};

}  // namespace lullen::game
