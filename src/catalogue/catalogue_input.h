#pragma once

// The bytes of a catalogue: a file or standard input, plain or gzip
// compressed (told by its first bytes), read in chunks. Data of xz, bzip2
// or zip is told by its first bytes too, and refused with the command that
// unpacks it.

#include <zlib.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace catalogue {

// A catalogue that cannot be read: `what` names it ("MPCORB.DAT",
// "standard input"), `why` tells the reason.
struct CatalogueError {
  std::string what;
  std::string why;
};

// How standard input is named in messages.
inline constexpr const char* kStandardInput = "standard input";

class CatalogueInput {
 public:
  // Opens `path`, or standard input for "-". Throws CatalogueError.
  static CatalogueInput Open(const std::string& path);
  // Reads from a descriptor the caller keeps open, named `name` in messages
  // (kStandardInput for standard input).
  static CatalogueInput FromDescriptor(int fd, std::string name);

  CatalogueInput(CatalogueInput&& other) noexcept;
  CatalogueInput& operator=(CatalogueInput&&) = delete;
  CatalogueInput(const CatalogueInput&) = delete;
  CatalogueInput& operator=(const CatalogueInput&) = delete;
  ~CatalogueInput();

  // Up to `size` bytes of the catalogue's text into `out`; 0 at its end.
  // Throws CatalogueError on a read error or corrupt or truncated gzip data.
  std::size_t Read(char* out, std::size_t size);

  const std::string& name() const { return name_; }
  bool compressed() const { return zip_ != nullptr; }

 private:
  CatalogueInput(int fd, bool owned, std::string name);
  // Fills `raw_` from the descriptor; false at its end.
  bool Fill();
  std::size_t Inflate(char* out, std::size_t size);
  [[noreturn]] void Fail(const std::string& why) const;

  int fd_ = -1;
  bool owned_ = false;
  std::string name_;
  std::vector<unsigned char> raw_;  // bytes read, not yet used
  std::size_t rawPos_ = 0;
  std::size_t rawEnd_ = 0;
  bool rawDone_ = false;
  std::unique_ptr<z_stream> zip_;  // for gzip data only
  bool memberEnded_ = false;       // a gzip member ended and no other began yet
};

}  // namespace catalogue
