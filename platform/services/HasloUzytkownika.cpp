// The users' password hashes.
#include "platform/services/HasloUzytkownika.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <charconv>
#include <optional>
#include <vector>

#include "platform/services/Crypto.h"

namespace platform::haslo {

namespace {

constexpr std::string_view kRodzaj = "pbkdf2-sha256";
constexpr size_t kSol = 16;
constexpr size_t kDlugosc = 32;
constexpr int kNajwiekszyKoszt = 100000000;

std::string Pbkdf2(std::string_view haslo, std::string_view sol, int koszt) {
  std::string wynik(kDlugosc, '\0');
  if (PKCS5_PBKDF2_HMAC(haslo.data(), static_cast<int>(haslo.size()),
                        reinterpret_cast<const unsigned char*>(sol.data()), static_cast<int>(sol.size()),
                        koszt, EVP_sha256(), static_cast<int>(wynik.size()),
                        reinterpret_cast<unsigned char*>(wynik.data())) != 1)
    throw crypto::CryptoError("Nie można obliczyć skrótu hasła");
  return wynik;
}

struct Czesci {
  int koszt = 0;
  std::string sol;
  std::string skrot;
};

std::optional<Czesci> Rozbierz(std::string_view zapisany) {
  std::vector<std::string_view> czesci;
  size_t poczatek = 0;
  for (size_t i = 0; i <= zapisany.size(); ++i) {
    if (i == zapisany.size() || zapisany[i] == '$') {
      czesci.push_back(zapisany.substr(poczatek, i - poczatek));
      poczatek = i + 1;
    }
  }
  if (czesci.size() != 4 || czesci[0] != kRodzaj) return std::nullopt;
  Czesci c;
  const auto [koniec, blad] = std::from_chars(czesci[1].data(), czesci[1].data() + czesci[1].size(), c.koszt);
  if (blad != std::errc() || koniec != czesci[1].data() + czesci[1].size() || c.koszt < 1 ||
      c.koszt > kNajwiekszyKoszt)
    return std::nullopt;
  auto sol = crypto::FromBase64(czesci[2]);
  auto skrot = crypto::FromBase64(czesci[3]);
  if (!sol || !skrot || sol->size() != kSol || skrot->size() != kDlugosc) return std::nullopt;
  c.sol = std::move(*sol);
  c.skrot = std::move(*skrot);
  return c;
}

}  // namespace

std::string Skrot(std::string_view haslo, int koszt) {
  const std::string sol = crypto::RandomBytes(kSol);
  return std::string(kRodzaj) + "$" + std::to_string(koszt) + "$" + crypto::Base64(sol) + "$" +
         crypto::Base64(Pbkdf2(haslo, sol, koszt));
}

bool JestSkrotem(std::string_view zapisany) { return Rozbierz(zapisany).has_value(); }

bool Zgodne(std::string_view haslo, std::string_view zapisany) {
  const auto czesci = Rozbierz(zapisany);
  if (!czesci) return false;
  const std::string obliczony = Pbkdf2(haslo, czesci->sol, czesci->koszt);
  return CRYPTO_memcmp(obliczony.data(), czesci->skrot.data(), kDlugosc) == 0;
}

}  // namespace platform::haslo
