// The suite's user in the host, as the main program logs one in against the server's users (UZYTK):
// the password checked against the row's hash, the user kept in biuro().cUzytkownik (where the
// certificate store finds the user's files), and what the user may open and call:
// while the server's "NADAWAJ UPRAWNIENIA" is "T", the first defined answer wins, in this order: the
// user's own row of the key (KUZYTKOWNIKOW), the user's group's row (KGRUP), the user's default access,
// the group's, then the server's "DOMYŚLNE UPRAWNIENIA"; a call without a row of its own takes its
// window's answer; a GRUPA naming no group is none. Without a logged-in user nothing is refused.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace platform {

// "" when the user is in, else the Polish reason (one for an unknown user and a wrong password).
std::string Zaloguj(const std::string& uzytkownik, const std::string& haslo);
// The password as the host asks for it: from the terminal without its echo, else the first line of the
// input (a script's input gives it on its first line).
std::string CzytajHaslo(std::istream& wejscie);
// "" when the logged-in user may, else the Polish refusal.
std::string OdmowaOkna(const std::string& okno);
std::string OdmowaWywolania(const std::string& okno, const std::string& etykieta);
// A call made inside an open window (its button or menu item): the call's own row decides; without one
// the call takes the answer the window had when it opened, which let it open. Set as the window model's
// check of its calls (StraznikWywolan.h) when a user logs in.
std::string OdmowaWywolaniaWOknie(const std::string& okno, const std::string& etykieta);
// Adds to FUNKCJE the windows it lacks, so that the console can give permissions for them.
void ZapiszFunkcje(const std::vector<std::string>& okna);
// Replaces a password kept in clear text (an old or restored UZYTK) with its hash.
void ZabezpieczHasla();

}  // namespace platform
