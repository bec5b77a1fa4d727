/*
 * Gathers bytes in a string and passes them to WriteAll once kFlushSize is reached or a sync is
 * asked for. The first error is kept and makes later writes report failure.
 */
#include "terminal/fd_output.h"

#include "terminal/signals.h"

namespace terminal {

FdOutput::int_type FdOutput::overflow(int_type ch) {
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  const char c = traits_type::to_char_type(ch);
  xsputn(&c, 1);
  return error_ == 0 ? ch : traits_type::eof();
}

std::streamsize FdOutput::xsputn(const char* data, std::streamsize count) {
  if (error_ != 0) return 0;
  pending_.append(data, static_cast<std::size_t>(count));
  if (pending_.size() >= kFlushSize) sync();
  return error_ == 0 ? count : 0;
}

int FdOutput::sync() {
  if (error_ == 0 && !pending_.empty()) error_ = WriteAll(fd_, pending_.data(), pending_.size());
  // Emptied after a failure too, so undeliverable bytes do not pile up.
  pending_.clear();
  return error_ == 0 ? 0 : -1;
}

}  // namespace terminal
