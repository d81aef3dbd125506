/*
 * Chooses the sponsor link: a non-empty build address wins, otherwise the platform supplies the
 * address of the shipped page.
 */
#include "game/utils/SponsorAddress.h"

#include "engine/platform/Runtime.h"
#include "game/BuildSettings.h"

namespace tallyhaven {

std::string SponsorAddress::of(const engine::Runtime& runtime) {
    const std::string address = BuildSettings::SPONSOR_URL;
    if (!address.empty()) return address;
    return runtime.platform().shippedPageAddress(runtime.assetDir() / ABOUT_PAGE);
}

}  // namespace tallyhaven
