// The years of the books: an accounting year, a document's date. A date typed outside them is a slip.
#pragma once

namespace platform {

constexpr int kPierwszyRokKsiag = 1990;
constexpr int kOstatniRokKsiag = 2100;

}  // namespace platform
