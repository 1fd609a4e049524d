// The main of a benchmark program: a broken bound fails the program.
#pragma once

namespace platform::testing {

// Runs the benchmarks chosen on the command line (after benchmark::Initialize) and answers the program's
// exit status: 1 when any benchmark reported an error (a broken bound), else 0. A benchmark skipped for want
// of PostgreSQL (its message names KSIEGI_PG) is no broken bound.
int UruchomPomiary();

}  // namespace platform::testing
