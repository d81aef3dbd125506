#pragma once

namespace engine {

// Asks the browser to keep the site's storage (localStorage among it) under storage pressure and
// out of its clearing of sites left unvisited, where it grants that (navigator.storage.persist).
// The one place of the web build that asks: the first call of a page asks, later ones do nothing.
// The answer is not waited for; the page keeps it as Module.storagePersistence ("granted",
// "refused" or "unsupported") for whoever looks.
void askPersistentStorage();

}  // namespace engine
