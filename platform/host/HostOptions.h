// The host program's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct HostOptions {
  std::string company = "demo";   // the company's root data folder
  std::string pg;                 // PostgreSQL conninfo: the company's data on the SQL server
  std::string schema;             // its schema (default: from the folder's name)
  int year = 0;                   // 0: the current year
  int month = 0;                  // 0: the current month
  std::string libFolder;          // "": the build's lib folder beside bin/
  std::vector<std::string> load;  // further libraries to load
  std::string script;             // "-": standard input
  bool diagnostics = false;
  std::string start;  // a class or function to start, with its arguments

  // Reads argv; nullopt (with the reason in error) when it cannot.
  static std::optional<HostOptions> parse(int argc, char** argv, std::string& error);
  static const char* usage();
};

}  // namespace platform
