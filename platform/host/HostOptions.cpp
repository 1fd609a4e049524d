// The host program's command line.
#include "platform/host/HostOptions.h"

#include <filesystem>
#include <fstream>

#include "platform/core/Decimal.h"
#include "platform/core/LataKsiag.h"
#include "platform/core/Text.h"

namespace platform {

namespace {

// Why the script cannot be read; "" when it can.
std::string unreadableScript(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_directory(path, ec)) return "Scenariusz " + Shortened(path, 200) + " jest folderem, nie plikiem";
  if (!std::ifstream(path)) return "Nie można otworzyć scenariusza " + Shortened(path, 200);
  return {};
}

}  // namespace

std::optional<int> HostOptions::parseNumber(std::string_view text, int low, int high) {
  auto n = Decimal::tryParse(text);
  if (!n || n->scale() != 0 || *n < low || *n > high) return std::nullopt;
  return static_cast<int>(n->toLongLong());
}

std::optional<int> HostOptions::parseYear(std::string_view text) {
  return parseNumber(text, kPierwszyRokKsiag, kOstatniRokKsiag);
}
std::optional<int> HostOptions::parseMonth(std::string_view text) { return parseNumber(text, 1, 12); }

const char* HostOptions::usage() {
  return "Użycie: host --company FOLDER [--pg CONNINFO [--schema NAZWA]] [--year RRRR] [--month MM]\n"
         "            [--lib FOLDER] [--load BIBLIOTEKA]... [--script PLIK|- | --gui] [--user NAZWA] [-d]\n"
         "            [KLASA|FUNKCJA [argumenty]]\n"
         "       host --help\n";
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
    if (arg == "--help" || arg == "-h") {
      options.help = true;
      return options;
    } else if (arg == "--company") {
      if (!value(options.company)) return std::nullopt;
    } else if (arg == "--pg") {
      if (!value(options.pg)) return std::nullopt;
    } else if (arg == "--user") {
      if (!value(options.user)) return std::nullopt;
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
      const std::optional<int> n = arg == "--year" ? parseYear(text) : parseMonth(text);
      if (!n) {
        error = "Niepoprawna wartość opcji " + arg + ": " + Shortened(text);
        return std::nullopt;
      }
      (arg == "--year" ? options.year : options.month) = *n;
    } else if (arg == "-d") {
      options.diagnostics = true;
    } else if (arg == "--gui") {
      options.gui = true;
    } else if (!arg.empty() && arg[0] == '-') {
      error = "Nieznana opcja " + Shortened(arg);
      return std::nullopt;
    } else {
      // The class or function, then its arguments as the script's start line takes them.
      options.start = arg;
      for (int j = i + 1; j < argc; ++j) options.start += std::string(j == i + 1 ? " " : ", ") + argv[j];
      break;
    }
  }
  // No company is made where the program happens to be started.
  if (options.company.empty()) {
    error = "Brak opcji --company: podaj folder danych firmy";
    return std::nullopt;
  }
  if (options.gui && !options.script.empty()) {
    error = "Opcje --gui i --script wykluczają się: okna obsługuje albo użytkownik, albo scenariusz";
    return std::nullopt;
  }
  if (!options.script.empty() && options.script != "-") {
    error = unreadableScript(options.script);
    if (!error.empty()) return std::nullopt;
  }
  return options;
}

}  // namespace platform
