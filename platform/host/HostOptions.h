// The host program's command line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HostOptions {
  std::string company;            // the company's root data folder (required)
  std::string pg;                 // PostgreSQL conninfo: the company's data on the SQL server
  std::string schema;             // its schema (default: from the folder's name)
  int year = 0;                   // 0: the current year
  int month = 0;                  // 0: the current month
  std::string libFolder;          // "": the build's lib folder beside bin/
  std::vector<std::string> load;  // further libraries to load
  std::string script;             // "-": standard input
  bool diagnostics = false;
  bool help = false;  // --help: the usage, nothing else
  bool gui = false;   // the desktop: the main window with its menu instead of a script
  std::string start;  // a class or function to start, with its arguments
  std::string user;   // the suite's user to log in (the password is asked, never given here)

  // Reads argv; nullopt (with the reason in error) when it cannot: a script that is not a readable
  // file is refused here too, before any company is made.
  static std::optional<HostOptions> parse(int argc, char** argv, std::string& error);
  static const char* usage();
  // An accounting year (1990 .. 2100) or month (1 .. 12) as the command line and the script take them;
  // a whole number from low to high (a script's counts and codes).
  static std::optional<int> parseYear(std::string_view text);
  static std::optional<int> parseMonth(std::string_view text);
  static std::optional<int> parseNumber(std::string_view text, int low, int high);
};

}  // namespace platform
