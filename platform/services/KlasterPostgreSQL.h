// A PostgreSQL cluster that a program owns in a folder of its own ("data/" made by initdb, its port,
// socket folder and addresses in the cluster's own postgresql.conf), controlled as a service through
// pg_ctl: running while pg_ctl finds its server up. pg_ctl runs as the owner of the cluster's folder
// (a server refuses to run as root), started by path, never through a shell.
#pragma once

#include <string>
#include <vector>

#include "platform/services/KontrolerUslug.h"
#include "platform/services/Proces.h"

namespace platform {

class KlasterPostgreSQL : public KontrolerUslug {
 public:
  // nazwa: the service's name; katalog: the folder holding data/ (the server's log goes beside it).
  KlasterPostgreSQL(std::string nazwa, std::string katalog);

  // The folder is a cluster (initdb has made its data/).
  static bool jestKlastrem(const std::string& katalog);

  std::optional<std::string> stan(const std::string& nazwa) override;
  std::string typUruchomienia(const std::string& nazwa) override;
  // Waits until the server takes connections (or gives up after a minute), so that a state read next
  // shows it running.
  bool start(const std::string& nazwa) override;
  // A fast shutdown: open sessions are ended, their transactions rolled back.
  bool stop(const std::string& nazwa) override;

 private:
  WynikProgramu pgCtl(std::vector<std::string> argumenty) const;

  std::string nazwa_;
  std::string katalog_;  // ends with '/'
};

}  // namespace platform
