// What the register benchmarks of this program share: the year's size given on the command line and
// the bounds broken, which fail the program.
#pragma once

#include <string>

namespace benchmark {
class State;
}

namespace ksiegi::pomiary {

// Documents of the year (--dokumenty=N; 0 when not given).
int dokumenty();
// Marks a broken bound: the benchmark stops with that reason and the program fails.
void zlamane(benchmark::State& state, const std::string& dlaczego);
// Runs the benchmarks asked on the command line; 1 when a bound broke.
int uruchom(int argc, char** argv);

}  // namespace ksiegi::pomiary
