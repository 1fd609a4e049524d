// The network-wide critical section: one named operation ("Księgowanie dokumentów") run by one process
// at a time among all that work on the same company's data, on this machine or over a shared folder.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace platform {

// Held as an open-file-description lock (fcntl F_OFD_SETLK) on a file of the company's root data
// folder, host().KatalogKorzenia + "SekcjaSieciowa " + name + ".lck"; the system releases it when its
// holder dies, so a crashed process never blocks the others. Within one process the section nests:
// each wejdz that answered true is matched by one opusc, and the lock goes with the last opusc.
// Sections of different companies (root folders) are different sections, also within one process;
// opusc leaves the section of the company current when it is called.
// Called from the GUI thread; a child process made by fork does not share its parent's holdings.
class SekcjaSieciowa {
 public:
  // True when the section is entered. With czekaj, a busy section is tried again for
  // czasOczekiwania() and, still busy, the user is told so (Niepowodzenie); without, one attempt.
  static bool wejdz(std::string_view name, bool czekaj = true);
  static void opusc(std::string_view name);

  static std::chrono::milliseconds czasOczekiwania();
  static void ustawCzasOczekiwania(std::chrono::milliseconds time);  // 5 s unless set
  static std::string sciezka(std::string_view name);
};

}  // namespace platform
