#include "platform/testing/ServerConnection.h"

#include <unistd.h>

#include "platform/testing/TestCompany.h"

namespace platform::testing {

PGconn* ServerConnection() {
  static PGconn* connection = nullptr;
  static pid_t owner = 0;
  // A child's copy of its parent's connection shares the parent's socket: closing it would end the
  // parent's session. It stays reachable here, so it is no leak either.
  [[maybe_unused]] static PGconn* parents = nullptr;
  if (connection && owner != ::getpid()) {
    parents = connection;
    connection = nullptr;
  }
  if (connection && PQstatus(connection) != CONNECTION_OK) {
    PQfinish(connection);
    connection = nullptr;
  }
  if (!connection && TestCompany::pgConninfo()) {
    connection = PQconnectdb(TestCompany::pgConninfo());
    owner = ::getpid();
    if (PQstatus(connection) == CONNECTION_OK)
      PQclear(PQexec(connection, "SET client_min_messages TO warning"));
  }
  return connection && PQstatus(connection) == CONNECTION_OK ? connection : nullptr;
}

}  // namespace platform::testing
