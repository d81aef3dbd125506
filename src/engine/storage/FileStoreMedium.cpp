#include "engine/storage/StoreMedium.h"

namespace engine {

// On the desktop the files are the store.
bool StoreMedium::written(const std::filesystem::path&, const std::string&) {
    return true;
}

bool StoreMedium::moved(const std::filesystem::path&, const std::filesystem::path&) {
    return true;
}

}  // namespace engine
