#include "mpc2dat/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace mpc2dat {
namespace {

namespace fs = std::filesystem;
using Outcome = WriteResult::Outcome;

class OutputFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/mpc2dat-out-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder_ = name;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Read(const std::string& file) const {
    std::ifstream in(folder_ / file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The names in the folder, sorted.
  std::string Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names) out += n + ";";
    return out;
  }

  fs::path folder_;
};

TEST_F(OutputFile, WritesAndNeverReplacesUnlessAsked) {
  EXPECT_EQ(WriteFileWhole(folder_, "ceres.dat", "first\n", false).outcome, Outcome::kWritten);
  EXPECT_EQ(Read("ceres.dat"), "first\n");
  EXPECT_EQ(WriteFileWhole(folder_, "ceres.dat", "second\n", false).outcome, Outcome::kExists);
  EXPECT_EQ(Read("ceres.dat"), "first\n");
  EXPECT_EQ(WriteFileWhole(folder_, "ceres.dat", "third\n", true).outcome, Outcome::kWritten);
  EXPECT_EQ(Read("ceres.dat"), "third\n");
  // No temporary file is left behind.
  EXPECT_EQ(Names(), "ceres.dat;");
}

TEST_F(OutputFile, TheModeFollowsTheUmask) {
  const mode_t old = ::umask(022);
  EXPECT_EQ(WriteFileWhole(folder_, "vesta.dat", "x\n", false).outcome, Outcome::kWritten);
  ::umask(old);
  struct stat info {};
  ASSERT_EQ(::stat((folder_ / "vesta.dat").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(OutputFile, AFileReplacedKeepsItsMode) {
  for (const mode_t mode : {0600u, 0640u, 0444u}) {
    std::ofstream(folder_ / "pallas.dat") << "old\n";
    ASSERT_EQ(::chmod((folder_ / "pallas.dat").c_str(), mode), 0);
    EXPECT_EQ(WriteFileWhole(folder_, "pallas.dat", "new\n", true).outcome, Outcome::kWritten);
    struct stat info {};
    ASSERT_EQ(::stat((folder_ / "pallas.dat").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode);
    EXPECT_EQ(Read("pallas.dat"), "new\n");
  }
}

// A child that writes a file and gets `signal` while the temporary file
// exists, with the handlers mpc2dat installs.
TEST_F(OutputFile, ASignalWhileWritingRemovesTheTemporaryFile) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      RemoveTemporaryFileOnSignals();
      WriteFileWhole(folder_, "juno.dat", "x\n", false, [&] {
        // The temporary file is there when the signal comes.
        bool seen = false;
        for (const auto& e : fs::directory_iterator(folder_)) {
          seen = seen || e.path().filename().string().rfind(".juno.dat.", 0) == 0;
        }
        if (!seen) ::_exit(3);
        ::raise(signal);
      });
      ::_exit(4);  // not reached: the signal ends the child
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << signal << " status " << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(Names(), "") << signal;
  }
}

TEST_F(OutputFile, ASymlinkOrFolderOfThatNameIsLeftAlone) {
  const fs::path elsewhere = folder_ / "elsewhere.txt";
  std::ofstream(elsewhere) << "keep\n";
  fs::create_symlink(elsewhere, folder_ / "link.dat");
  fs::create_directory(folder_ / "dir.dat");
  EXPECT_EQ(WriteFileWhole(folder_, "link.dat", "new\n", false).outcome, Outcome::kExists);
  EXPECT_EQ(WriteFileWhole(folder_, "dir.dat", "new\n", false).outcome, Outcome::kExists);
  const WriteResult forced = WriteFileWhole(folder_, "dir.dat", "new\n", true);
  EXPECT_EQ(forced.outcome, Outcome::kFailed);
  EXPECT_EQ(forced.why, "Is a directory");
  EXPECT_EQ(Read("elsewhere.txt"), "keep\n");
  EXPECT_EQ(Names(), "dir.dat;elsewhere.txt;link.dat;");
}

TEST_F(OutputFile, AMissingFolderFails) {
  const WriteResult result = WriteFileWhole(folder_ / "missing", "ceres.dat", "x\n", false);
  EXPECT_EQ(result.outcome, Outcome::kFailed);
  EXPECT_EQ(result.why, "No such file or directory");
}

}  // namespace
}  // namespace mpc2dat
