#pragma once
#include <array>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class BitmapFont;
class TextureData;

// Reads the ready pixels of the pictures a start will ask for (PixelFile) on a thread of its own,
// begun before the window opens, makes the bitmap fonts whose atlases they are, and averages down the parts a
// software window drew smaller than stored (TextureData::reduced): the start then finds them in memory
// instead of making them between its frames. Which those are is what the last start asked for before its game
// screen's first frame, kept beside the store (LIST_FILE) for the build and the output size that wrote it.
// The list only says what to make ahead: everything is made from the pictures themselves, so a
// damaged or foreign list costs some reading at most, never a wrong pixel.
//
// One prefetch at a time is the process's: decodePicture() takes from it while it lives. It never
// makes the caller wait for a picture it has not begun (the caller reads that one itself) and reads
// nothing on a machine with a single core, so a start is never slower for it.
class PicturePrefetch {
  public:
    static constexpr const char* LIST_FILE = "startPictures.json";

    // A picture (its path under the assets) and the parts of it to average down: x, y, w, h, fx, fy.
    struct File {
        std::string name;
        std::vector<std::array<int, 6>> reductions;
        bool operator==(const File&) const = default;
    };
    // What a start keeps: the build, the size of the output it drew at, and its pictures.
    struct List {
        std::string build;
        std::string output;
        std::vector<File> files;
    };

    // Reads `files` (paths under `root`, in the order given) unless the machine has one core.
    PicturePrefetch(std::filesystem::path root, std::vector<File> files);
    // Stops reading (what is being read is finished) and lets go of what was not taken.
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // The pixels of the picture at `path` when the prefetch of this process read them (waiting
    // for one it is reading now); null otherwise. Every path asked for is noted (see asked()).
    static std::shared_ptr<TextureData> take(const std::string& path);

    // The pictures under root asked for so far, in the order first asked, as paths under root,
    // with the pixels they were given (while they live).
    std::vector<std::pair<std::string, std::weak_ptr<TextureData>>> asked() const;
    // The pixels decodePicture() read itself for a picture it asked for.
    static void noteRead(const std::string& path, const std::shared_ptr<TextureData>& pixels);
    // The start is over: nothing more is noted or read, and what was read and not taken goes.
    void finish();
    // Whether it reads on a thread of its own (not on a single core, nor with nothing to read).
    bool readsAhead() const { return thread_.joinable(); }
    // Until everything listed is read or left (for callers that want it all in memory first).
    void waitForReads();

    // The pictures a start of this build kept in dataDir, with their parts when it drew at the same
    // output size; none when there is no list, it is damaged, of another build, or names anything
    // but pictures under the assets.
    static std::vector<File> recorded(const std::filesystem::path& dataDir, const std::string& build,
                                      const std::string& output);
    // Keeps the list for the next start (one rename); false when it cannot.
    static bool record(const std::filesystem::path& dataDir, const List& list);

  private:
    enum class State { WAITING, READING, READ, LEFT };
    struct Entry {
        State state = State::WAITING;
        std::vector<std::array<int, 6>> reductions;
        std::shared_ptr<TextureData> pixels;
        std::string fontDescriptor;  // of the font this picture is the atlas of
        std::shared_ptr<BitmapFont> font;
    };
    void run();
    std::shared_ptr<TextureData> takeFile(const std::string& path);
    std::shared_ptr<BitmapFont> takeFont(const std::string& path);
    void note(const std::string& path, const std::shared_ptr<TextureData>& pixels);

    static inline PicturePrefetch* current_ = nullptr;
    std::filesystem::path root_;
    std::string rootPrefix_;
    mutable std::mutex mutex_;
    std::condition_variable read_;
    bool reading_ = false;
    std::map<std::string, Entry> entries_;  // by the full path, as decodePicture is given it
    std::deque<std::string> queue_;
    std::vector<std::pair<std::string, std::weak_ptr<TextureData>>> asked_;
    bool finished_ = false;
    std::thread thread_;
};

}  // namespace engine
