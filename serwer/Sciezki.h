// The console's folders: the program folder (where the program "Serwer" lies, or the one the system
// settings name) and the data folders under it, kept in the host context as the libraries read them.
#pragma once

#include <string>

namespace serwer {

// The current folder as the program folder, then ODSWIEZSCIEZKI.
bool DEFINICJE();
// Checks the program folder and sets KatalogKorzenia (Dane/), KatalogRdzenia (Reror/Serwer/) and
// KatalogDanych (Dane/Serwer/) under it. False, with every folder left empty, when neither the current
// folder (no file "Serwer" in it) nor the system settings give a program folder: the console must not
// work on empty paths.
bool ODSWIEZSCIEZKI();

// The root data folder holds a year folder: an entry whose trimmed name is a whole number written
// without leading zeros ("2024"; not "007", "Serwer", "." or "..").
bool JestFolderRoku(const std::string& katalogKorzenia);
bool NazwaRoku(const std::string& nazwa);

}  // namespace serwer
