// Any bytes as the store file: the reader takes what it can (or moves the file aside), and what it
// took is saved and reads back the same.
#include <cstdint>

#include "ScratchStore.h"
#include "game/GameDisplay.h"
#include "game/saveSystem/DataSaver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tallyhaven::fuzz::ScratchStore scratch;
    scratch.put(data, size);
    tallyhaven::DataSaver saver(scratch.dir());
    saver.load(tallyhaven::GameDisplay::NAME_FOR_SAVE);
    if (!saver.save(tallyhaven::GameDisplay::NAME_FOR_SAVE)) std::abort();
    scratch.checkSavedReadsBack(saver.getAllData().size());
    return 0;
}
