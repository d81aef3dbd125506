#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Reads the length of a sound from its file without decoding it: WAV from its format and data
// chunks, Ogg Vorbis from the sample rate of its identification header and the granule position
// of its last page. Lets an engine without a device report the real durations of the files.
class SoundFileInfo {
  public:
    // Length in milliseconds, or nothing when the file is missing or neither format.
    static std::optional<double> durationMs(const std::string& path);
    static std::optional<double> durationMsOfBytes(const std::vector<std::uint8_t>& bytes);

  private:
    static std::optional<double> wavDurationMs(const std::vector<std::uint8_t>& bytes);
    static std::optional<double> oggVorbisDurationMs(const std::vector<std::uint8_t>& bytes);
};

}  // namespace engine
