// What the register benchmarks of this program share: the year's size and the turns given on the command
// line, the works timed in turns.
#pragma once

#include <functional>
#include <vector>

namespace ksiegi::pomiary {

// Documents of the year (--dokumenty=N; 0 when not given).
int dokumenty();
// Turns of the timed works (--tury=N; 5 when not given; 0 under callgrind, which counts the first build).
int tury();
// The program's resident memory now, MB (VmRSS).
double rezydentneMB();

// What a work costs: the instructions it runs when the program runs under callgrind, else its CPU
// seconds (CzasProcesora: the program's and, where counted, its server's). A loaded machine evicts a
// CPU-bound work's caches, which moves its time, not its instructions.
double koszt(const std::function<void()>& praca);
bool wInstrukcjach();  // whether `koszt` counts instructions

// Works timed in turns, so that a machine busy for a while slows every work of a turn alike: each turn
// runs them all once, a different one first in each turn (each answers its own CPU seconds, leaving out
// what it does to get ready or to tidy up). For each work, the median of its times, and the median of
// the turns' ratios of the first work's time to its time (1 for the first). The program's thread and
// `serwery` (the works' server processes) keep to one CPU through the turns: under load this machine's
// CPUs run the same memory-bound work at speeds far apart, so works on different CPUs would compare
// their places as much as their work (platform::testing::JedenProcesor).
struct Tury {
  std::vector<double> sekundy;
  std::vector<double> krotnosci;
};
Tury naprzemian(int ile, const std::vector<std::function<double()>>& prace,
                const std::vector<int>& serwery = {});

}  // namespace ksiegi::pomiary
