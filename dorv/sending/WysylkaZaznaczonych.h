// The sending of the invoices marked in a list of stock documents: each marked header checked once (a
// registered or offline invoice stops it, one handed over already is asked about), every invoice built
// into a file of its own, then sent in one batch or confirmed one by one; what each got is the send
// table that the summary shows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dorv {

class WysylkaZaznaczonych {
 public:
  struct Pozycja {
    int rok = 0;
    std::string symbol;
    int miesiac = 0;
    long long numer = 0;
    std::string faktura;
    std::string plik;  // "" when no file could be made
    std::string kodSystemowy;
    std::string wersjaSchemy;
    std::string hash;
    std::string sesja;
    std::string referencja;
    std::string numerDorv;
    long kod = 0;
    std::string opis;
  };

  // The marked rows of the work area, in its order, sent in one batch session (wsadowa) or one by one.
  // Nothing when the command stopped before sending (the reason shown or the user said no); the work
  // area's current row is kept.
  static std::optional<std::vector<Pozycja>> wyslij(int obszar, const std::function<bool()>& zaznaczony,
                                                    bool wsadowa);

  // The file of an invoice: its number with "/", "\", "?", "@", ":", "*", "<", ">" and '"' made "-",
  // then "-", the header's UID and ".xml".
  static std::string nazwaPliku(const std::string& faktura, const std::string& uid);
};

}  // namespace dorv
