#pragma once
#include <sys/resource.h>

namespace tallyhaven::testing {

// While it lives, no file of this process can grow past `bytes`, as under `prlimit --fsize`: a
// write beyond raises SIGXFSZ with its default action (the end of the process) unless the code
// under test sees to it, as a player's process would get it. Root is held to it too.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
};

}  // namespace tallyhaven::testing
