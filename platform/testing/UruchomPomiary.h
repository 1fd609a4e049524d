// The main of a benchmark program: a broken bound fails the program.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/testing/TestCompany.h"

namespace benchmark {
class State;
}

namespace platform::testing {

// What a benchmark program adds to the library's run.
struct ProgramPomiarow {
  // An argument the library did not take ("--dokumenty=N"): whether the program knows it (one it does not
  // ends the program with 2).
  std::function<bool(std::string_view)> opcja;
  std::function<void()> przed;  // after the arguments are read, before the benchmarks run
};

// A number option of a benchmark program ("--dokumenty=N"): whether the argument is that option with a
// whole number of at least `najmniej`, then put into `wartosc`. Anything else after the name refuses it.
bool OpcjaLiczbowa(std::string_view argument, std::string_view nazwa, int& wartosc, int najmniej);

// A benchmark program's main: reads the arguments, runs the benchmarks chosen on the command line and
// answers the program's exit status (UruchomPomiary's).
int GlownaPomiarow(int argc, char** argv, const ProgramPomiarow& program = {});

// Runs the benchmarks chosen on the command line (after benchmark::Initialize) and answers the program's
// exit status: 1 when any benchmark reported an error (a broken bound), else 0. A benchmark skipped for want
// of PostgreSQL (its message names KSIEGI_PG) is no broken bound.
int UruchomPomiary();

// A broken bound: said on the error stream and reported as the benchmark's error, which fails the run.
void ZlamanaGranica(benchmark::State& state, const std::string& dlaczego);

// A figure above its bound breaks the benchmark ("co: wartosc > granica").
void SprawdzGranice(benchmark::State& state, const std::string& co, long long wartosc, long long granica);

// Whether a benchmark can run on that backend: on PostgreSQL without a server (KSIEGI_PG unset) it is
// skipped, which is no broken bound.
bool Dostepny(benchmark::State& state, Backend backend);

}  // namespace platform::testing
