// The program copied elsewhere runs with neither its checkout nor its build folder in reach: it needs
// nothing but bin/host and the libraries in lib/ beside it (a moved checkout, an installed program).
#include <filesystem>
#include <string>

#include "HostProgram.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::HostRun;
using platform::testing::ShellQuote;

class MovedProgramTest : public platform::testing::HostProgramTest {};

TEST_P(MovedProgramTest, RunsWithoutTheCheckoutOrTheBuild) {
  // The checkout and the build are hidden behind empty folders in a mount namespace of the test's own.
  if (runShell("unshare --mount --map-root-user true").status != 0)
    GTEST_SKIP() << "this machine gives an unprivileged process no mount namespace (unshare)";
  const fs::path build = bin().parent_path();
  const fs::path checkout = fs::weakly_canonical(fs::path(KSIEGI_TESTDATA) / "../../../..");
  const fs::path moved = dir_ + "/przeniesiony";
  fs::create_directories(moved / "bin");
  fs::create_directories(moved / "lib");
  fs::copy_file(bin() / "host", moved / "bin/host");
  for (const auto& library : fs::directory_iterator(build / "lib"))
    fs::copy_file(library.path(), moved / "lib" / library.path().filename());
  fs::copy_file(checkout / "platform/host/demo/demo.script", dir_ + "/demo.script");

  // the build first: it may lie inside the checkout
  const std::string hide = "mount -t tmpfs pusty " + ShellQuote(build.string()) +
                           " && mount -t tmpfs pusty " + ShellQuote(checkout.string()) + " && exec \"$@\"";
  const HostRun run = runHost({"--company", dir_ + "/firma", "--year", "2024", "--month", "3", "--load",
                               (moved / "lib/libHostDemo.so").string(), "--script", dir_ + "/demo.script"},
                              "unshare --mount --map-root-user sh -c " + ShellQuote(hide) + " sh ",
                              (moved / "bin/host").string());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("? Demo():suma() = 1 845,50"), std::string::npos) << run.output;
}

// Nothing here touches a table: the year folders are enough.
INSTANTIATE_TEST_SUITE_P(, MovedProgramTest, ::testing::Values(platform::testing::Backend::YearFolders),
                         platform::testing::BackendOfHost);

}  // namespace
