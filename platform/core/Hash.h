// A hash of texts that stays the same across runs, builds and machines (unlike std::hash): for names of
// record locks and keys of remembered answers, which other processes and later sessions must find.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

uint64_t Fnv1a(std::string_view text);       // 64-bit FNV-1a
std::string Sha256(std::string_view bytes);  // the 32 bytes of the SHA-256 digest (FIPS 180-4)
std::string Base64(std::string_view bytes);  // standard alphabet with padding (RFC 4648, section 4)

}  // namespace platform
