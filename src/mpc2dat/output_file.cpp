#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace mpc2dat {
namespace {

// The temporary file while it exists, for the signal handler.
char gTemporary[4096];
volatile std::sig_atomic_t gHaveTemporary = 0;

void OnSignal(int signal) {
  if (gHaveTemporary != 0) ::unlink(gTemporary);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

mode_t CreationMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Renames `from` to `to` unless `to` exists, atomically where the file
// system can; else a hard link, which fails on an existing name too.
int RenameNoReplace(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
#endif
  if (::link(from, to) != 0) return -1;
  ::unlink(from);
  return 0;
}

WriteResult Failed(int error) { return {WriteResult::Outcome::kFailed, std::strerror(error)}; }

// Makes a rename in `folder` last: the folder's own entry is synced.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void RemoveTemporaryFileOnSignals() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    // A signal ignored by the caller (nohup) stays ignored.
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

WriteResult WriteFileWhole(const std::filesystem::path& folder, const std::string& fileName,
                           std::string_view contents, bool replace,
                           const std::function<void()>& whileTemporary) {
  const std::filesystem::path target = folder / fileName;
  struct stat info {};
  const bool exists = ::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  if (!replace && (exists || ::lstat(target.c_str(), &info) == 0)) {
    return {WriteResult::Outcome::kExists, {}};
  }
  // A file replaced keeps its permissions; a new one gets those of the umask.
  const mode_t mode = exists ? (info.st_mode & 07777) : CreationMode();
  // A hidden name that no element file has ("<name>.dat" never ends so).
  const std::string pattern = (folder / ("." + fileName + ".XXXXXX")).string();
  if (pattern.size() >= sizeof gTemporary) return Failed(ENAMETOOLONG);
  std::memcpy(gTemporary, pattern.c_str(), pattern.size() + 1);
  gHaveTemporary = 1;
  const int fd = ::mkostemp(gTemporary, O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    gHaveTemporary = 0;
    return Failed(error);
  }
  const auto discard = [&](int error) {
    ::unlink(gTemporary);
    gHaveTemporary = 0;
    return Failed(error);
  };
  if (whileTemporary) whileTemporary();
  if (::fchmod(fd, mode) != 0 || !WriteAll(fd, contents) || ::fsync(fd) != 0) {
    const int error = errno != 0 ? errno : EIO;
    ::close(fd);
    return discard(error);
  }
  if (::close(fd) != 0) return discard(errno);
  if (replace ? ::rename(gTemporary, target.c_str()) != 0
              : RenameNoReplace(gTemporary, target.c_str()) != 0) {
    const int error = errno;
    if (!replace && error == EEXIST) {
      discard(error);
      return {WriteResult::Outcome::kExists, {}};
    }
    return discard(error);
  }
  gHaveTemporary = 0;
  SyncFolder(folder);
  return {WriteResult::Outcome::kWritten, {}};
}

}  // namespace mpc2dat
