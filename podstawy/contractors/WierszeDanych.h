// Reads the lists this subsystem keeps as data files (data/*.inc): one row a line, fields split by "|".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace podstawy {

// Blank lines and lines starting with '#' are left out; fields are kept as written (a field of two
// blanks stays two blanks), so the files say exactly what the books compare.
std::vector<std::vector<std::string>> WierszeDanych(std::string_view tekst);

}  // namespace podstawy
