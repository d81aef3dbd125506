/*
 * Creates a uniquely named folder and deletes its whole tree on destruction.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace tallyhaven::testing {

TempDir::TempDir() {
    // mkdtemp overwrites the X's in place, so it needs a writable string.
    std::string templ = (std::filesystem::temp_directory_path() / "tallyhaven-test-XXXXXX").string();
    if (char* p = ::mkdtemp(templ.data()))
        path_ = p;
    else
        throw std::runtime_error("TempDir: mkdtemp failed");
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing from a destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace tallyhaven::testing
