// A user's password as the server's users table keeps it: never the password, only a salted slow hash,
// "pbkdf2-sha256$COST$SALT$HASH" (PBKDF2-HMAC-SHA256, COST its iterations, a salt of 16 random bytes
// and a hash of 32, both Base64). The cost stays with the salt, so a hash made at another cost still
// checks; the check compares in constant time.
#pragma once

#include <string>
#include <string_view>

namespace platform::haslo {

// The iterations of a new hash (measured on the test machine: see the README).
inline constexpr int kKoszt = 600000;

// A new hash of the password, with a new salt.
std::string Skrot(std::string_view haslo, int koszt = kKoszt);
// Whether the text is a hash of this form (a clear text found in an old or restored table is not).
bool JestSkrotem(std::string_view zapisany);
// Whether the password is the one the hash was made of; false for a text that is no hash.
bool Zgodne(std::string_view haslo, std::string_view zapisany);

}  // namespace platform::haslo
