// 64-bit FNV-1a: small, and good enough for keys that only need to differ.
#include "platform/core/Hash.h"

namespace platform {

uint64_t Fnv1a(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace platform
