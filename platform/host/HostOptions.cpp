// The host program's command line.
#include "platform/host/HostOptions.h"

#include "platform/core/Decimal.h"

namespace platform {

namespace {

bool number(const std::string& text, int low, int high, int& out) {
  auto n = Decimal::tryParse(text);
  if (!n || n->scale() != 0 || *n < low || *n > high) return false;
  out = static_cast<int>(n->toLongLong());
  return true;
}

}  // namespace

const char* HostOptions::usage() {
  return "Użycie: host [--company FOLDER] [--pg CONNINFO [--schema NAZWA]] [--year RRRR] [--month MM]\n"
         "            [--lib FOLDER] [--load BIBLIOTEKA]... [--script PLIK|-] [-d] [KLASA|FUNKCJA "
         "[argumenty]]\n";
}

std::optional<HostOptions> HostOptions::parse(int argc, char** argv, std::string& error) {
  HostOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = "Brak wartości opcji " + arg;
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--company") {
      if (!value(options.company)) return std::nullopt;
    } else if (arg == "--pg") {
      if (!value(options.pg)) return std::nullopt;
    } else if (arg == "--schema") {
      if (!value(options.schema)) return std::nullopt;
    } else if (arg == "--lib") {
      if (!value(options.libFolder)) return std::nullopt;
    } else if (arg == "--load") {
      if (!value(text)) return std::nullopt;
      options.load.push_back(text);
    } else if (arg == "--script") {
      if (!value(options.script)) return std::nullopt;
    } else if (arg == "--year" || arg == "--month") {
      if (!value(text)) return std::nullopt;
      const bool ok =
          arg == "--year" ? number(text, 1990, 2100, options.year) : number(text, 1, 12, options.month);
      if (!ok) {
        error = std::string("Niepoprawna wartość opcji ").append(arg).append(": ").append(text);
        return std::nullopt;
      }
    } else if (arg == "-d") {
      options.diagnostics = true;
    } else if (!arg.empty() && arg[0] == '-') {
      error = "Nieznana opcja " + arg;
      return std::nullopt;
    } else {
      // The class or function, then its arguments as the script's start line takes them.
      options.start = arg;
      for (int j = i + 1; j < argc; ++j) options.start += std::string(j == i + 1 ? " " : ", ") + argv[j];
      break;
    }
  }
  return options;
}

}  // namespace platform
