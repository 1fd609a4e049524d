// The console's version, as the application keeps it and administrative mode records it.
#pragma once

namespace serwer {

inline constexpr const char* kNumerWersji = "2026.1.3.4844";
inline constexpr const char* kNazwaProgramu = "Serwer programu Tirnel \"Brasko\"";

}  // namespace serwer
