/*
 * Copies two device facts at construction and logs them; a version text under three characters is
 * kept whole, as substr clamps.
 */
#include "game/privacy/PlatformPrivacy.h"

#include "game/privacy/ConsentDebug.h"

namespace lullen::game {

PlatformPrivacy::PlatformPrivacy(const platform::DeviceFacts& device)
    : platformOS(device.platformVersion.substr(0, 3)),
      applicationID(device.applicationId.empty() ? "none" : device.applicationId) {
    consentDebug("[Platform]   os: " + platformOS + "  applicationID: " + applicationID);
}

}  // namespace lullen::game
