#include "support/OrdinaryUser.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <unistd.h>

#include <cstdio>

namespace tallyhaven::testing {

namespace {
constexpr uid_t NOBODY = 65534;

bool becomeNobody(const std::filesystem::path& folder) {
    if (::geteuid() != 0) return true;
    std::error_code ec;
    if (::chown(folder.c_str(), NOBODY, NOBODY) != 0) return false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
        if (::lchown(entry.path().c_str(), NOBODY, NOBODY) != 0) return false;
    return ::setgroups(0, nullptr) == 0 && ::setgid(NOBODY) == 0 && ::setuid(NOBODY) == 0;
}
}  // namespace

void asOrdinaryUser(const std::filesystem::path& folder, const std::function<void()>& body) {
    EXPECT_EXIT(
        {
            if (!becomeNobody(folder)) {
                std::fprintf(stderr, "could not become an ordinary user\n");
                std::fflush(nullptr);
                ::_exit(3);
            }
            body();
            std::fflush(nullptr);
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace tallyhaven::testing
