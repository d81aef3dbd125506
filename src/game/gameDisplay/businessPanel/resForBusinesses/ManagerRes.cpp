/*
 * Reads a manager's texts from the string table at each call, so they follow the language, while
 * the portrait is made once and kept.
 */
#include "game/gameDisplay/businessPanel/resForBusinesses/ManagerRes.h"

#include "engine/display/Image.h"
#include "game/appStringsSystem/AppString.h"
#include "game/utils/Pictures.h"

namespace tallyhaven {

ManagerRes::ManagerRes(const AppString& name, const AppString* description, std::string pictureName)
    : name(name), description(description), pictureName(std::move(pictureName)) {}

ManagerRes::~ManagerRes() = default;

std::string ManagerRes::getName() const {
    return name.toString();
}

std::optional<std::string> ManagerRes::getDescription() const {
    // A null description means that there is no quote, which callers must tell apart from an empty
    // text.
    if (!description) return std::nullopt;
    return description->toString();
}

std::shared_ptr<engine::Image> ManagerRes::getBitmapIcon() const {
    if (!bitmapIcon) bitmapIcon = std::make_shared<engine::Image>(Pictures::get(pictureName));
    return bitmapIcon;
}

}  // namespace tallyhaven
