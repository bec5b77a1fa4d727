#pragma once

// Catalogue files as sources of bytes for the scan: plain or gzip, a path or
// "-" for standard input, opened when first read.

#include <memory>
#include <string>

#include "mpcfind/scan.h"

namespace mpcfind {

// How far a source has been read, for a progress line.
class SourceProgress {
 public:
  virtual ~SourceProgress() = default;
  // The share of the file's bytes read so far, 0 to 1; negative when it
  // cannot be told (a pipe).
  virtual double Share() const = 0;
};

// A source reading `path`; `progress` (if given) tells how far it is.
Source CatalogueSource(const std::string& path, std::shared_ptr<SourceProgress>* progress);

}  // namespace mpcfind
