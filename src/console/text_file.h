#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace console {

// A text file read for numbers. Separators are the codes 0 to 32 except 26;
// code 26 (the end-of-file mark) or the physical end ends the data.
class TextFile {
 public:
  // Opens `path` for reading. Throws RunTimeError with `where` and the
  // reason in words: 2 when the file does not exist, 3 when its directory
  // does not, 5 when it cannot be opened otherwise (no permission, a
  // directory). `where` also names the file in the errors of reading it.
  static TextFile Open(const std::filesystem::path& path, std::string_view where);
  // A file with these contents, named `name` in its errors.
  static TextFile FromString(std::string contents, std::string name = {});

  TextFile(TextFile&& other) noexcept;
  TextFile& operator=(TextFile&& other) noexcept;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  // True when the file is at its end or its next character has code 26.
  bool Eof();
  // Skips the separators before the next value; true when the data ends
  // there (the physical end or code 26), where a read would yield 0.
  bool AtEndOfData();
  // Skips separators and converts the next run of characters above code 32
  // (its first 64 count); 0 at the end of the data; RunTimeError 106 with
  // `where` when the run is not a number.
  double ReadReal(std::string_view where);
  void Close();
  // The `where` it was opened with (code page 437); empty for FromString.
  const std::string& name() const { return name_; }

 private:
  TextFile() = default;
  int Peek();  // next byte, or -1 at the physical end
  void Advance() { ++pos_; }

  int fd_ = -1;
  std::string buffer_;
  std::string name_;
  std::size_t pos_ = 0;
  bool atEnd_ = false;  // the descriptor has nothing more
};

}  // namespace console
