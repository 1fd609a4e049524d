// A hash of texts that stays the same across runs, builds and machines (unlike std::hash): for names of
// record locks and keys of remembered answers, which other processes and later sessions must find.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

uint64_t Fnv1a(std::string_view text);  // 64-bit FNV-1a

}  // namespace platform
