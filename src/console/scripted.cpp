/*
 * Decodes all bytes at construction; Fetch hands the keys over in one go and yields End once none
 * are left.
 */
#include "console/scripted.h"

namespace console {

ScriptedKeys::ScriptedKeys(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes, keys_);
  decoder.Flush(keys_);
}

void ScriptedKeys::Fetch(std::deque<Key>& keys, int /*timeoutMs*/) {
  if (keys_.empty()) {
    keys.push_back({KeyKind::End});
    return;
  }
  keys.insert(keys.end(), keys_.begin(), keys_.end());
  keys_.clear();
}

bool ScriptedKeys::InputWaiting(int /*timeoutMs*/) { return true; }

}  // namespace console
