// An import file read in blocks, so that its length costs no memory: one pass first for its SHA-256
// digest (what the UIDs of its documents are made of) and for whether its bytes are UTF-8, then its
// bytes one at a time from the start, a UTF-8 byte order mark skipped.
#pragma once

#include <istream>
#include <memory>
#include <string>

namespace ksiegi {

class PlikWBlokach {
 public:
  // Throws BladImportu naming the file when it cannot be read.
  static PlikWBlokach zPliku(const std::string& sciezka);
  static PlikWBlokach zTekstu(std::string bajty);

  const std::string& skrot() const { return skrot_; }  // the 32 bytes of the digest
  bool utf8() const { return utf8_; }
  // Bytes of the file's code page in UTF-8: as they are when the file is UTF-8, else from Windows-1250.
  std::string tekst(std::string bajty) const;

  // The next byte (0 to 255), -1 at the end; podglad answers the same without taking it.
  int wez() {
    if (pozycja_ == blok_.size() && !doladuj()) return -1;
    return static_cast<unsigned char>(blok_[pozycja_++]);
  }
  int podglad() {
    if (pozycja_ == blok_.size() && !doladuj()) return -1;
    return static_cast<unsigned char>(blok_[pozycja_]);
  }
  void odPoczatku();

 private:
  PlikWBlokach(std::unique_ptr<std::istream> we, const std::string& nazwa);
  bool doladuj();

  std::unique_ptr<std::istream> we_;
  std::string nazwa_;
  std::string blok_;
  size_t pozycja_ = 0;
  std::string skrot_;
  bool utf8_ = true;
};

}  // namespace ksiegi
