#pragma once

// Gzip data for the tests, made with zlib as gzip itself makes it.

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace mpc2dat::testing {

// `text` gzip compressed, as one gzip member; level 0 gives stored
// (uncompressed) blocks, whose size follows the text's byte for byte.
inline std::string Gzip(const std::string& text, int level = 6) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&z, text.size()) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

}  // namespace mpc2dat::testing
