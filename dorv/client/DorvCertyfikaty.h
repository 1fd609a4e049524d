// The store of the certificate and private-key files with which the e-invoice client authenticates and
// signs offline codes: one file per owner, kind and extension in the folder "Certyfikaty" of the root
// data folder or of the accounting office's folder. It copies, removes and finds files; it never reads
// them nor holds a password.
#pragma once

#include <optional>
#include <string>

namespace dorv {

// Policies: failures show a Polish failure box naming the path and answer false; nothing throws. The
// folder is made readable by its owner only (0700), the files likewise (0600). A stored file is
// replaced through a temporary copy and a rename, so a failed copy keeps the file stored before.
class DorvCertyfikaty {
 public:
  // Kinds: "Uwierzytelnienie", "Offline"; extensions "crt", "key" (a leading "." is dropped).
  static std::string sciezkaCertyfikatu(const std::optional<std::string>& rodzaj = {},
                                        const std::optional<std::string>& rozszerzenie = {},
                                        const std::optional<std::string>& uzytkownik = {},
                                        const std::optional<bool>& biuro = {});
  // Stores the source file; an empty source removes the stored one; the stored file's own path keeps it.
  static bool zapisz(const std::optional<std::string>& rodzaj, const std::optional<std::string>& rozszerzenie,
                     const std::optional<std::string>& uzytkownik, const std::optional<bool>& biuro,
                     const std::string& zrodlo);
  static bool usun(const std::optional<std::string>& rodzaj, const std::optional<std::string>& rozszerzenie,
                   const std::optional<std::string>& uzytkownik = {}, const std::optional<bool>& biuro = {});
  // The path when the file exists, else "".
  static std::string wczytaj(const std::optional<std::string>& rodzaj,
                             const std::optional<std::string>& rozszerzenie,
                             const std::optional<std::string>& uzytkownik = {},
                             const std::optional<bool>& biuro = {});
  // The first existing of: the logged-in user's file in the root folder, the shared one there, and for a
  // company served from an office the user's and the shared file in the office folder; else "".
  static std::string pobierz(const std::string& rodzaj, const std::string& rozszerzenie);
};

}  // namespace dorv
