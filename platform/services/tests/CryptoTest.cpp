// The cryptography of the e-invoice service: known digests, round trips, and what a wrong key or an
// altered text gives.
#include <gtest/gtest.h>

#include <vector>

#include "platform/services/Crypto.h"

namespace platform::crypto {
namespace {

// Checks the crypto helpers against known digests where there are any, and by round trips
// elsewhere. Keys and data come from RandomBytes or a newly made key on each run, so those tests
// assert how calls relate to each other rather than fixed bytes. Bad input is refused in two ways:
// the Base64 decoder and both decryptors give no value, while RsaOaepEncrypt throws CryptoError
// when the certificate cannot be used.
TEST(Crypto, SkrotIBase64) {
  EXPECT_EQ(Base64(Sha256("abc")), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
  // Lengths 0 to 3 cover every Base64 padding case; the last text holds a zero byte, so it needs
  // an explicit length.
  for (const std::string& tekst :
       std::vector<std::string>{"", "a", "ab", "abc", std::string("\0\xff\x10", 3)}) {
    EXPECT_EQ(FromBase64(Base64(tekst)), std::optional<std::string>(tekst));
  }
  EXPECT_EQ(FromBase64("YWJj\n"), std::nullopt);
  EXPECT_EQ(FromBase64("YW*j"), std::nullopt);
  EXPECT_EQ(Crc8("5265877635-20250826-0100001AF629"), 0xAF);
}

TEST(Crypto, SkrotPoKawalkuJakWCalosci) {
  const std::string dane = RandomBytes(1000);
  // SHA-256 works in 64-byte blocks: pieces of 7 straddle them, 64 fills one exactly, and 1000
  // gives everything in one call.
  for (const size_t kawalek : {size_t{1}, size_t{7}, size_t{64}, size_t{1000}}) {
    Sha256Stream skrot;
    for (size_t i = 0; i < dane.size(); i += kawalek) skrot.update(std::string_view(dane).substr(i, kawalek));
    EXPECT_EQ(skrot.digest(), Sha256(dane)) << kawalek;
  }
  Sha256Stream pusty;
  EXPECT_EQ(pusty.digest(), Sha256(""));
}

TEST(Crypto, AesTamAIZPowrotem) {
  const std::string klucz = RandomBytes(32);
  const std::string iv = RandomBytes(16);
  const std::string faktura(1000, 'F');
  const std::string szyfrogram = AesCbcEncrypt(klucz, iv, faktura);
  // 1000 bytes are 62 blocks of 16 and 8 bytes over, so 8 bytes of padding bring the text to 1008.
  EXPECT_EQ(szyfrogram.size(), 1008U) << "PKCS#7 pads a whole block";
  EXPECT_EQ(AesCbcDecrypt(klucz, iv, szyfrogram), std::optional<std::string>(faktura));

  const std::string zapieczetowany = AesGcmEncrypt(klucz, "token");
  EXPECT_EQ(AesGcmDecrypt(klucz, zapieczetowany), std::optional<std::string>("token"));
  EXPECT_EQ(AesGcmDecrypt(RandomBytes(32), zapieczetowany), std::nullopt) << "another key";
  std::string zmieniony = zapieczetowany;
  zmieniony[13] ^= 1;
  EXPECT_EQ(AesGcmDecrypt(klucz, zmieniony), std::nullopt) << "an altered text";
  EXPECT_NE(AesGcmEncrypt(klucz, "token"), zapieczetowany) << "a new nonce each time";
}

TEST(Crypto, RsaOaep) {
  const auto klucz = NewSelfSignedKey("test");
  const std::string tajne = RandomBytes(32);
  const std::string szyfrogram = RsaOaepEncrypt(klucz.certificateDer, tajne);
  // An RSA ciphertext is as long as the modulus, so 256 bytes mean a 2048-bit key.
  EXPECT_EQ(szyfrogram.size(), 256U);
  EXPECT_EQ(RsaOaepDecrypt(klucz.privateKeyPem, szyfrogram), std::optional<std::string>(tajne));
  EXPECT_EQ(RsaOaepDecrypt(NewSelfSignedKey("inny").privateKeyPem, szyfrogram), std::nullopt);
  EXPECT_THROW(RsaOaepEncrypt("nie certyfikat", tajne), CryptoError);
}

}  // namespace
}  // namespace platform::crypto
