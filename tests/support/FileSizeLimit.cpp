/*
 * Lowers the process's soft file size limit, then restores it; the unchanged hard limit permits
 * raising it back.
 */
#include "support/FileSizeLimit.h"

namespace tallyhaven::testing {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
}

}  // namespace tallyhaven::testing
