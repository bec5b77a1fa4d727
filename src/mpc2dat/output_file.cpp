#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

namespace mpc2dat {
namespace {

// The named temporary file while it exists, for the signal handler.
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
WriteResult Written() { return {WriteResult::Outcome::kWritten, {}}; }
WriteResult Exists() { return {WriteResult::Outcome::kExists, {}}; }

using Sync = std::function<int(int)>;

// Makes a new name in `folder` last: the folder's own entry is synced.
void SyncFolder(const std::filesystem::path& folder, const Sync& sync) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  sync(fd);
  ::close(fd);
}

// Gives the file `fd` its mode and `contents`, and makes them last; errno
// when not.
int Fill(int fd, mode_t mode, std::string_view contents, const Sync& sync) {
  if (::fchmod(fd, mode) != 0 || !WriteAll(fd, contents) || sync(fd) != 0) {
    return errno != 0 ? errno : EIO;
  }
  return 0;
}

// "<folder>/.<name>.XXXXXX": a hidden name that no element file has
// ("<name>.dat" never ends so). False when it is too long.
bool SetTemporaryPattern(const std::filesystem::path& folder, const std::string& fileName) {
  const std::string pattern = (folder / ("." + fileName + ".XXXXXX")).string();
  if (pattern.size() >= sizeof gTemporary) return false;
  std::memcpy(gTemporary, pattern.c_str(), pattern.size() + 1);
  return true;
}

#ifdef O_TMPFILE
// Gives the unnamed file `fd` the name `path`: with AT_EMPTY_PATH where the
// process may, else through /proc.
int LinkInto(int fd, const char* path) {
  if (::linkat(fd, "", AT_FDCWD, path, AT_EMPTY_PATH) == 0) return 0;
  char self[64];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  return ::linkat(AT_FDCWD, self, AT_FDCWD, path, AT_SYMLINK_FOLLOW);
}

// The last six characters of the pattern in gTemporary made new.
void NewTemporaryName(unsigned& seed) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  char* end = gTemporary + std::strlen(gTemporary);
  for (char* p = end - 6; p != end; ++p) {
    seed = seed * 1103515245u + 12345u;
    *p = kLetters[(seed >> 16) % (sizeof kLetters - 1)];
  }
}
#endif

// The write through an unnamed temporary file, which no kill leaves behind;
// nothing where the file system makes none or it cannot be given a name
// (the named one is tried then).
std::optional<WriteResult> WriteUnnamed(const std::filesystem::path& folder,
                                        const std::string& fileName,
                                        const std::filesystem::path& target,
                                        std::string_view contents, mode_t mode,
                                        const WriteOptions& options, const Sync& sync) {
#ifdef O_TMPFILE
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd < 0) return std::nullopt;
  if (options.whileTemporary) options.whileTemporary();
  if (const int error = Fill(fd, mode, contents, sync); error != 0) {
    ::close(fd);
    return Failed(error);
  }
  if (!options.replace) {
    // Its name at once: a link never replaces a name.
    const int linked = LinkInto(fd, target.c_str());
    const int error = errno;
    ::close(fd);
    if (linked == 0) {
      SyncFolder(folder, sync);
      return Written();
    }
    if (error == EEXIST) return Exists();
    return std::nullopt;
  }
  // A hidden name first, then the rename over the old file: the only moment
  // a name is left to the signal handler.
  if (!SetTemporaryPattern(folder, fileName)) {
    ::close(fd);
    return Failed(ENAMETOOLONG);
  }
  unsigned seed = static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(std::time(nullptr));
  int linked = -1;
  for (int attempt = 0; attempt < 100 && linked != 0; ++attempt) {
    NewTemporaryName(seed);
    gHaveTemporary = 1;
    linked = LinkInto(fd, gTemporary);
    if (linked != 0) {
      gHaveTemporary = 0;
      if (errno != EEXIST) break;
    }
  }
  ::close(fd);
  if (linked != 0) return std::nullopt;
  if (::rename(gTemporary, target.c_str()) != 0) {
    const int error = errno;
    ::unlink(gTemporary);
    gHaveTemporary = 0;
    return Failed(error);
  }
  gHaveTemporary = 0;
  SyncFolder(folder, sync);
  return Written();
#else
  (void)folder, (void)fileName, (void)target, (void)contents, (void)mode, (void)options, (void)sync;
  return std::nullopt;
#endif
}

// The write through a named temporary file, removed on the signals handled.
WriteResult WriteNamed(const std::filesystem::path& folder, const std::string& fileName,
                       const std::filesystem::path& target, std::string_view contents, mode_t mode,
                       const WriteOptions& options, const Sync& sync) {
  if (!SetTemporaryPattern(folder, fileName)) return Failed(ENAMETOOLONG);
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
  if (options.whileTemporary) options.whileTemporary();
  if (const int error = Fill(fd, mode, contents, sync); error != 0) {
    ::close(fd);
    return discard(error);
  }
  if (::close(fd) != 0) return discard(errno);
  if (options.replace ? ::rename(gTemporary, target.c_str()) != 0
                      : RenameNoReplace(gTemporary, target.c_str()) != 0) {
    const int error = errno;
    if (!options.replace && error == EEXIST) {
      discard(error);
      return Exists();
    }
    return discard(error);
  }
  gHaveTemporary = 0;
  SyncFolder(folder, sync);
  return Written();
}

}  // namespace

void RemoveTemporaryFileOnSignals() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2}) {
    struct sigaction old {};
    // A signal ignored by the caller (nohup) stays ignored.
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
  std::signal(SIGXFSZ, SIG_IGN);
}

WriteResult WriteFileWhole(const std::filesystem::path& folder, const std::string& fileName,
                           std::string_view contents, const WriteOptions& options) {
  const std::filesystem::path target = folder / fileName;
  struct stat info {};
  // stat follows a link: a file replaced through a link takes its target's mode.
  const bool exists = ::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode);
  if (!options.replace && (exists || ::lstat(target.c_str(), &info) == 0)) return Exists();
  // A file replaced keeps its permissions; a new one gets those of the umask.
  const mode_t mode = exists ? (info.st_mode & 07777) : CreationMode();
  const Sync sync = options.sync ? options.sync : Sync([](int fd) { return ::fsync(fd); });
  if (!options.named) {
    if (auto result = WriteUnnamed(folder, fileName, target, contents, mode, options, sync)) {
      return *result;
    }
  }
  return WriteNamed(folder, fileName, target, contents, mode, options, sync);
}

}  // namespace mpc2dat
