#include "mpc2dat/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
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

WriteOptions Replacing(bool replace, bool named = false) {
  WriteOptions options;
  options.replace = replace;
  options.named = named;
  return options;
}

// Whether the file system of `folder` makes unnamed temporary files.
bool HasUnnamedFiles(const fs::path& folder) {
#ifdef O_TMPFILE
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
#else
  (void)folder;
  return false;
#endif
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

class OutputFile : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    char name[] = "/tmp/mpc2dat-out-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder_ = name;
    if (!Named() && !HasUnnamedFiles(folder_)) GTEST_SKIP() << "no O_TMPFILE here";
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Whether the test runs with the named temporary file.
  bool Named() const { return GetParam(); }
  WriteOptions Options(bool replace) const { return Replacing(replace, Named()); }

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

TEST_P(OutputFile, WritesAndNeverReplacesUnlessAsked) {
  EXPECT_EQ(WriteFileWhole(folder_, "ceres.dat", "first\n", Options(false)).outcome,
            Outcome::kWritten);
  EXPECT_EQ(Read("ceres.dat"), "first\n");
  EXPECT_EQ(WriteFileWhole(folder_, "ceres.dat", "second\n", Options(false)).outcome,
            Outcome::kExists);
  EXPECT_EQ(Read("ceres.dat"), "first\n");
  EXPECT_EQ(WriteFileWhole(folder_, "ceres.dat", "third\n", Options(true)).outcome,
            Outcome::kWritten);
  EXPECT_EQ(Read("ceres.dat"), "third\n");
  // No temporary file is left behind.
  EXPECT_EQ(Names(), "ceres.dat;");
}

TEST_P(OutputFile, TheModeFollowsTheUmask) {
  for (const auto& [mask, mode] : {std::pair<mode_t, mode_t>{022, 0644}, {077, 0600}, {0, 0666}}) {
    const mode_t old = ::umask(mask);
    const std::string name = "vesta" + std::to_string(mask) + ".dat";
    EXPECT_EQ(WriteFileWhole(folder_, name, "x\n", Options(false)).outcome, Outcome::kWritten);
    ::umask(old);
    EXPECT_EQ(ModeOf(folder_ / name) & 0777, mode) << "umask " << mask;
  }
}

TEST_P(OutputFile, AFileReplacedKeepsItsMode) {
  for (const mode_t mode : {0600u, 0640u, 0444u}) {
    std::ofstream(folder_ / "pallas.dat") << "old\n";
    ASSERT_EQ(::chmod((folder_ / "pallas.dat").c_str(), mode), 0);
    EXPECT_EQ(WriteFileWhole(folder_, "pallas.dat", "new\n", Options(true)).outcome,
              Outcome::kWritten);
    EXPECT_EQ(ModeOf(folder_ / "pallas.dat") & 07777, mode);
    EXPECT_EQ(Read("pallas.dat"), "new\n");
  }
}

// --force over a symbolic link: the link itself is replaced by a file of the
// mode of the link's target, and the target is left as it was.
TEST_P(OutputFile, ForceOverASymlinkReplacesTheLinkNotItsTarget) {
  const fs::path elsewhere = folder_ / "elsewhere.txt";
  std::ofstream(elsewhere) << "keep\n";
  ASSERT_EQ(::chmod(elsewhere.c_str(), 0604), 0);
  fs::create_symlink(elsewhere, folder_ / "link.dat");
  const mode_t old = ::umask(077);
  EXPECT_EQ(WriteFileWhole(folder_, "link.dat", "new\n", Options(true)).outcome, Outcome::kWritten);
  // A link that leads nowhere: the new file's mode is the umask's.
  fs::create_symlink(folder_ / "nowhere", folder_ / "dangling.dat");
  EXPECT_EQ(WriteFileWhole(folder_, "dangling.dat", "new\n", Options(true)).outcome,
            Outcome::kWritten);
  ::umask(old);
  EXPECT_TRUE(S_ISREG(ModeOf(folder_ / "link.dat")));
  EXPECT_EQ(ModeOf(folder_ / "link.dat") & 07777, 0604u);
  EXPECT_EQ(Read("link.dat"), "new\n");
  EXPECT_EQ(Read("elsewhere.txt"), "keep\n");
  EXPECT_EQ(ModeOf(elsewhere) & 07777, 0604u);
  EXPECT_TRUE(S_ISREG(ModeOf(folder_ / "dangling.dat")));
  EXPECT_EQ(ModeOf(folder_ / "dangling.dat") & 07777, 0600u);
  EXPECT_EQ(Names(), "dangling.dat;elsewhere.txt;link.dat;");
}

TEST_P(OutputFile, ASymlinkOrFolderOfThatNameIsLeftAloneWithoutForce) {
  const fs::path elsewhere = folder_ / "elsewhere.txt";
  std::ofstream(elsewhere) << "keep\n";
  fs::create_symlink(elsewhere, folder_ / "link.dat");
  fs::create_directory(folder_ / "dir.dat");
  EXPECT_EQ(WriteFileWhole(folder_, "link.dat", "new\n", Options(false)).outcome, Outcome::kExists);
  EXPECT_EQ(WriteFileWhole(folder_, "dir.dat", "new\n", Options(false)).outcome, Outcome::kExists);
  const WriteResult forced = WriteFileWhole(folder_, "dir.dat", "new\n", Options(true));
  EXPECT_EQ(forced.outcome, Outcome::kFailed);
  EXPECT_EQ(forced.why, "Is a directory");
  EXPECT_EQ(Read("elsewhere.txt"), "keep\n");
  EXPECT_EQ(Names(), "dir.dat;elsewhere.txt;link.dat;");
}

TEST_P(OutputFile, AMissingFolderFails) {
  const WriteResult result =
      WriteFileWhole(folder_ / "missing", "ceres.dat", "x\n", Options(false));
  EXPECT_EQ(result.outcome, Outcome::kFailed);
  EXPECT_EQ(result.why, "No such file or directory");
}

// The file is synced before it has its name, the folder after: each sync
// told by what it synced.
TEST_P(OutputFile, TheFileAndItsFolderAreSynced) {
  for (const bool replace : {false, true}) {
    std::string synced;
    WriteOptions options = Options(replace);
    options.sync = [&](int fd) {
      struct stat info {};
      ::fstat(fd, &info);
      synced += S_ISDIR(info.st_mode) ? "folder;" : info.st_size == 3 ? "file;" : "other;";
      // The file has no name of its own yet.
      if (S_ISREG(info.st_mode) && fs::exists(folder_ / "ceres.dat") &&
          fs::file_size(folder_ / "ceres.dat") == 3) {
        synced += "named too early;";
      }
      return ::fsync(fd);
    };
    fs::remove(folder_ / "ceres.dat");
    if (replace) std::ofstream(folder_ / "ceres.dat") << "old old\n";
    EXPECT_EQ(WriteFileWhole(folder_, "ceres.dat", "ab\n", options).outcome, Outcome::kWritten);
    EXPECT_EQ(synced, "file;folder;") << "replace " << replace;
  }
}

// A child that writes a file and gets `signal` while the temporary file
// exists, with the handlers mpc2dat installs; its exit status.
int WriteAndSignal(const fs::path& folder, const WriteOptions& base, int signal) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    RemoveTemporaryFileOnSignals();
    WriteOptions options = base;
    options.whileTemporary = [&] {
      // The named temporary file is there when the signal comes; the
      // unnamed one has no name.
      bool seen = false;
      for (const auto& e : fs::directory_iterator(folder)) {
        seen = seen || e.path().filename().string().rfind(".juno.dat.", 0) == 0;
      }
      if (seen != base.named) ::_exit(3);
      ::raise(signal);
    };
    WriteFileWhole(folder, "juno.dat", "x\n", options);
    ::_exit(4);  // not reached: the signal ends the child
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return status;
}

TEST_P(OutputFile, ASignalWhileWritingLeavesNoTemporaryFile) {
  std::vector<int> signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1};
  // No handler runs on SIGKILL: only the unnamed file is sure to go.
  if (!Named()) signals.push_back(SIGKILL);
  for (const int signal : signals) {
    for (const bool replace : {false, true}) {
      if (replace) std::ofstream(folder_ / "juno.dat") << "old\n";
      const int status = WriteAndSignal(folder_, Options(replace), signal);
      ASSERT_TRUE(WIFSIGNALED(status)) << signal << " status " << status;
      EXPECT_EQ(WTERMSIG(status), signal);
      EXPECT_EQ(Names(), replace ? "juno.dat;" : "") << signal;
      if (replace) {
        EXPECT_EQ(Read("juno.dat"), "old\n");
      }
      fs::remove(folder_ / "juno.dat");
    }
  }
}

// Beyond the file size limit of `ulimit -f` the write fails as any write
// does: no SIGXFSZ kills the program, nothing is left behind.
TEST_P(OutputFile, AWriteBeyondTheFileSizeLimitFails) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RemoveTemporaryFileOnSignals();
    const rlimit limit{10, 10};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const WriteResult result =
        WriteFileWhole(folder_, "juno.dat", std::string(100, 'x'), Options(false));
    ::_exit(result.outcome == Outcome::kFailed && result.why == "File too large" ? 0 : 5);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(Names(), "");
}

INSTANTIATE_TEST_SUITE_P(UnnamedOrNamed, OutputFile, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Named" : "Unnamed";
                         });

}  // namespace
}  // namespace mpc2dat
