#include "platform/testing/UruchomPomiary.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <iostream>
#include <string>
#include <vector>

namespace platform::testing {
namespace {

// Shows the runs as the command line asked and notes whether any reported an error.
class Zlamane : public benchmark::BenchmarkReporter {
 public:
  explicit Zlamane(benchmark::BenchmarkReporter* pokaz) : pokaz_(pokaz) {}
  bool ReportContext(const Context& context) override { return pokaz_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.error_occurred && run.error_message.find("KSIEGI_PG") == std::string::npos) zlamana = true;
    pokaz_->ReportRuns(runs);
  }
  void Finalize() override { pokaz_->Finalize(); }
  bool zlamana = false;

 private:
  benchmark::BenchmarkReporter* pokaz_;
};

}  // namespace

int GlownaPomiarow(int argc, char** argv, const ProgramPomiarow& program) {
  benchmark::Initialize(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (!program.opcja || !program.opcja(argv[i])) {
      std::cerr << argv[0] << ": nieznany argument " << argv[i] << "\n";
      return 2;
    }
  }
  if (program.przed) program.przed();
  const int status = UruchomPomiary();
  benchmark::Shutdown();
  return status;
}

bool OpcjaLiczbowa(std::string_view argument, std::string_view nazwa, int& wartosc, int najmniej) {
  if (!argument.starts_with(nazwa)) return false;
  const std::string_view tekst = argument.substr(nazwa.size());
  int liczba = 0;
  const auto [koniec, blad] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), liczba);
  if (tekst.empty() || blad != std::errc() || koniec != tekst.data() + tekst.size() || liczba < najmniej)
    return false;
  wartosc = liczba;
  return true;
}

void ZlamanaGranica(benchmark::State& state, const std::string& dlaczego) {
  std::cerr << "BOUND BROKEN: " << dlaczego << "\n";
  state.SkipWithError(dlaczego.c_str());
}

void SprawdzGranice(benchmark::State& state, const std::string& co, long long wartosc, long long granica) {
  if (wartosc <= granica) return;
  ZlamanaGranica(state, co + ": " + std::to_string(wartosc) + " > " + std::to_string(granica));
}

bool Dostepny(benchmark::State& state, Backend backend) {
  if (backend != Backend::Sql || TestCompany::pgConninfo()) return true;
  state.SkipWithError("KSIEGI_PG nie jest ustawione");
  return false;
}

int UruchomPomiary() {
  // the library's own reporter, as --benchmark_format asks (the library keeps it for the program's life)
  Zlamane reporter(benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.zlamana) std::cerr << "A benchmark's bound broke (see the errors above).\n";
  return reporter.zlamana ? 1 : 0;
}

}  // namespace platform::testing
