// The significant form of a document number, by which two spellings of one number are compared.
#pragma once

#include <string>
#include <string_view>

namespace podstawy {

class NumerDokumentu {
 public:
  NumerDokumentu() = delete;
  // Upper case, one leading "WN ", "FV " or "FS " dropped, only 0-9 and A-Z kept, padded to 45:
  // "fv 7/a" and "FV 7/A" both give "7A" and blanks.
  static std::string normalizuj(std::string_view numer);
  // The same without the padding.
  static std::string znaczace(std::string_view numer);
};

}  // namespace podstawy
