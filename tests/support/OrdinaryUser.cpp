/*
 * Runs a test body in a forked death-test child, so that giving up root's capabilities there
 * leaves the test process as it was. The child reports only through its exit code, which the
 * parent expects to be 0.
 */
#include "support/OrdinaryUser.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>

namespace tallyhaven::testing {

namespace {
bool dropPowerOverPermissions() {
    if (::geteuid() != 0) return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    // Version 3 capability sets span two 32-bit words, hence the index and the bit: capability 1
    // is bit 1 of word 0. Only the effective set is changed, which is the one the kernel checks.
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) data[cap / 32].effective &= ~(1u << (cap % 32));
    return ::syscall(SYS_capset, &header, data) == 0;
}
}  // namespace

void asOrdinaryUser(const std::filesystem::path& folder, const std::function<void()>& body) {
    // Failures recorded in the child don't reach the parent's results, so they become exit code 1.
    // Since _exit skips the usual flushing, output is flushed by hand before it.
    EXPECT_EXIT(
        {
            if (!dropPowerOverPermissions()) {
                std::fprintf(stderr, "could not give up root's power over permissions\n");
                std::fflush(nullptr);
                ::_exit(3);
            }
            body();
            std::fflush(nullptr);
            ::_exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    // The body may have taken rights away inside the folder; the test's clean-up needs them back.
    std::error_code ec;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
}

}  // namespace tallyhaven::testing
