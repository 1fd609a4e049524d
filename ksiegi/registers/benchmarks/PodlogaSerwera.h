// What PostgreSQL alone takes for the rows a register build reads and writes: a raw cursor over the
// journal's rows and COPY of the register's rows, the floor of a build on the server.
#pragma once

#include <memory>
#include <string>

#include "ksiegi/registers/benchmarks/PodlogaSilnika.h"

namespace ksiegi::pomiary {

struct PolaczeniePodlogi;

// Over a connection of its own to the company's schema, kept from one turn to the next as the layer's
// is: a fresh server process pays for its first walk several times what a warm one does, and would
// price a start the build never pays.
class PodlogaSerwera {
 public:
  explicit PodlogaSerwera(const std::string& schemat);
  ~PodlogaSerwera();
  PodlogaSerwera(const PodlogaSerwera&) = delete;
  PodlogaSerwera& operator=(const PodlogaSerwera&) = delete;

  // The journal rows of the years [odRoku, doRoku] the condition takes, fetched through a cursor in the
  // build's order with the columns read, and the rows of the other reads likewise; then `wiersze` rows
  // (the journal's rows over again) copied into a temporary table of the register's number, the journal
  // row's ID and year and the kept columns, in one transaction. The CPU of the program and of the
  // connection's server process.
  PodlogaSilnika zmierz(const PracaRejestru& praca, int odRoku, int doRoku, long long wiersze);
  int serwer() const;  // the connection's server process

 private:
  std::unique_ptr<PolaczeniePodlogi> p_;
};

}  // namespace ksiegi::pomiary
