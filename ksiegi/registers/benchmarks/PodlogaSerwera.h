// What PostgreSQL alone takes for the rows a register build reads and writes: a raw cursor over the
// journal's rows and COPY of the register's rows, the floor of a build on the server.
#pragma once

#include <string>

#include "ksiegi/registers/benchmarks/PodlogaSilnika.h"

namespace ksiegi::pomiary {

// In the company's schema `schemat`, over a connection of its own: the journal rows of the years
// [odRoku, doRoku] the condition takes, fetched through a cursor in the build's order with the columns
// read, and the rows of the other reads likewise; then `wiersze` rows (the journal's rows over again) copied
// into a temporary table of the register's number, the journal row's ID and year and the kept columns, in one
// transaction. The CPU of the program and of the connection's server process.
PodlogaSilnika zmierzPodlogeSerwera(const std::string& schemat, const PracaRejestru& praca, int odRoku,
                                    int doRoku, long long wiersze);

}  // namespace ksiegi::pomiary
