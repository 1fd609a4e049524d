// The first pass checks UTF-8 block by block, a character cut by the block's end carried over to the
// next, so the answer is the one a check of the whole file gives.
#include "ksiegi/import/text/PlikWBlokach.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "ksiegi/import/PlanImportowania.h"
#include "platform/core/Codepage.h"
#include "platform/services/Crypto.h"

namespace ksiegi {

namespace {

constexpr size_t kBlok = 1 << 16;

// Where the bytes' last character begins when it is cut short by their end; their size when none is.
size_t koniecCalych(std::string_view b) {
  for (size_t i = b.size(); i > 0 && b.size() - i < 4; --i) {
    const auto c = static_cast<unsigned char>(b[i - 1]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte
    const size_t dlugosc = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    return i - 1 + dlugosc > b.size() ? i - 1 : b.size();
  }
  return b.size();
}

}  // namespace

PlikWBlokach PlikWBlokach::zPliku(const std::string& sciezka) {
  auto we = std::make_unique<std::ifstream>(sciezka, std::ios::binary);
  if (!*we) throw BladImportu("Nie można odczytać pliku " + sciezka + ".");
  return PlikWBlokach(std::move(we), sciezka);
}

PlikWBlokach PlikWBlokach::zTekstu(std::string bajty) {
  return PlikWBlokach(std::make_unique<std::istringstream>(std::move(bajty)), "tekst");
}

PlikWBlokach::PlikWBlokach(std::unique_ptr<std::istream> we, const std::string& nazwa)
    : we_(std::move(we)), nazwa_(nazwa) {
  platform::crypto::Sha256Stream skrot;
  std::string reszta;  // a character cut by the last block's end
  while (doladuj()) {
    skrot.update(blok_);
    if (!utf8_) continue;
    reszta += blok_;
    const size_t cale = koniecCalych(reszta);
    utf8_ = platform::IsValidUtf8(std::string_view(reszta).substr(0, cale));
    reszta.erase(0, cale);
  }
  utf8_ = utf8_ && reszta.empty();
  skrot_ = skrot.digest();
  odPoczatku();
}

std::string PlikWBlokach::tekst(std::string bajty) const {
  return utf8_ ? std::move(bajty) : platform::ToUtf8(bajty, platform::Codepage::Cp1250);
}

void PlikWBlokach::odPoczatku() {
  we_->clear();
  we_->seekg(0);
  blok_.clear();
  pozycja_ = 0;
  if (podglad() == 0xEF && blok_.compare(pozycja_, 3, "\xEF\xBB\xBF") == 0) pozycja_ += 3;
}

bool PlikWBlokach::doladuj() {
  blok_.resize(kBlok);
  we_->read(blok_.data(), static_cast<std::streamsize>(kBlok));
  blok_.resize(static_cast<size_t>(we_->gcount()));
  pozycja_ = 0;
  if (we_->bad()) throw BladImportu("Nie można odczytać pliku " + nazwa_ + ".");
  return !blok_.empty();
}

}  // namespace ksiegi
