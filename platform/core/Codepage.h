// Conversions at the edge: files of other programs come in Windows-1250, DOS 852 or Mazovia.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class Codepage { Utf8, Cp1250, Cp852, Mazovia };

// Bytes of the code page to UTF-8; a byte with no meaning in it becomes U+FFFD.
std::string ToUtf8(std::string_view bytes, Codepage from);
// UTF-8 to the code page; a character it cannot hold becomes '?'.
std::string FromUtf8(std::string_view text, Codepage to);
bool IsValidUtf8(std::string_view bytes);
// UTF-8 when the bytes are valid UTF-8, otherwise Windows-1250: what the suite's own INI files hold.
// A leading UTF-8 byte order mark is dropped.
std::string ToUtf8Guess(std::string_view bytes);

}  // namespace platform
