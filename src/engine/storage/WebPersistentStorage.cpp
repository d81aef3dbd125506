#include "engine/storage/WebPersistentStorage.h"

#include <emscripten.h>

namespace engine {

namespace {

// clang-format off
EM_JS(void, web_ask_persistent_storage, (), {
    if (Module.storagePersistence !== undefined) return;
    Module.storagePersistence = "asking";
    // WebKitGTK and older browsers have no StorageManager at all.
    if (!navigator.storage || !navigator.storage.persist) {
        Module.storagePersistence = "unsupported";
        return;
    }
    navigator.storage.persist().then(
        (granted) => { Module.storagePersistence = granted ? "granted" : "refused"; },
        () => { Module.storagePersistence = "refused"; });
});
// clang-format on

}  // namespace

void askPersistentStorage() {
    web_ask_persistent_storage();
}

}  // namespace engine
