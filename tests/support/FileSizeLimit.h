#pragma once
#include <sys/resource.h>

namespace tallyhaven::testing {

// While it lives, no file of this process can grow past `bytes`: writes beyond fail as on a full
// disk (the signal such a write raises is ignored). Root is held to it too.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
};

}  // namespace tallyhaven::testing
