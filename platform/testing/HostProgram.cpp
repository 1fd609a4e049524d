// The host program run by tests.
#include "platform/testing/HostProgram.h"

#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <stdexcept>

#include "platform/testing/ServerConnection.h"

namespace platform::testing {

// Wraps the text in single quotes, where the shell expands nothing. A quote inside closes the
// string, adds an escaped quote and opens it again, so it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

HostProgram::HostProgram(Backend backend) : backend_(backend) {
  // Checked before the folder is made: the destructor does not run for a constructor that throws,
  // so a folder made earlier would stay behind.
  if (isSql() && !TestCompany::pgConninfo()) throw std::runtime_error(TestCompany::pgMissing());
  char pattern[] = "/tmp/ksiegi-host-XXXXXX";
  if (!::mkdtemp(pattern)) throw std::runtime_error("nie można założyć folderu tymczasowego");
  dir_ = pattern;
}

HostProgram::~HostProgram() {
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
  if (!isSql()) return;
  // Every schema a company of this folder claimed, and those the test named.
  if (PGconn* conn = ServerConnection()) {
    // Matches the schemas whose comment holds a path under this folder, which is where company()
    // puts its companies.
    const std::string like = "ksiegi % " + dir_ + "/%";
    const char* values[] = {like.c_str()};
    PGresult* r = PQexecParams(conn,
                               "SELECT quote_ident(nspname) FROM pg_namespace WHERE "
                               "obj_description(oid, 'pg_namespace') LIKE $1",
                               1, nullptr, values, nullptr, nullptr, 0);
    // A schema both named and claimed is in the list twice; IF EXISTS lets the second drop pass.
    // Claimed names come quoted by the query, and those of schemaOfTest() need no quoting.
    std::vector<std::string> schemas = named_;
    for (int i = 0; i < PQntuples(r); ++i) schemas.emplace_back(PQgetvalue(r, i, 0));
    PQclear(r);
    for (const std::string& s : schemas)
      PQclear(PQexec(conn, ("DROP SCHEMA IF EXISTS " + s + " CASCADE").c_str()));
  }
}

std::filesystem::path HostProgram::bin() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

HostRun HostProgram::run(const std::vector<std::string>& arguments, const std::string& prefix,
                         const std::string& program) const {
  // The prefix goes in unquoted, so it may be several words and must end with its own space.
  std::string command = "XDG_CONFIG_HOME=" + ShellQuote(dir_ + "/config") + " " + prefix +
                        ShellQuote(program.empty() ? (bin() / "host").string() : program);
  for (const std::string& a : arguments) command += " " + ShellQuote(a);
  return runShell(command);
}

HostRun HostProgram::runShell(const std::string& command) const {
  HostRun run;
  // The empty input keeps a program that reads from waiting on the terminal.
  FILE* pipe = ::popen(("cd " + ShellQuote(dir_) + " && " + command + " 2>&1 </dev/null").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::vector<std::string> HostProgram::company(const std::string& company, int year, int month) const {
  std::vector<std::string> arguments{"--company", dir_ + "/" + company, "--year", std::to_string(year),
                                     "--month",   std::to_string(month)};
  if (isSql()) arguments.insert(arguments.end(), {"--pg", TestCompany::pgConninfo()});
  return arguments;
}

std::string HostProgram::schemaOfTest() {
  // The number is the count before the push: the first name in process 4321 is host_4321_0, the
  // next host_4321_1.
  named_.push_back("host_" + std::to_string(::getpid()) + "_" + std::to_string(named_.size()));
  return named_.back();
}

}  // namespace platform::testing
