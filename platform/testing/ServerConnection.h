// The tests' own connection to the PostgreSQL server named by KSIEGI_PG, for making and dropping their
// schemas and watching the server's sessions: one per process, as each connection is a server process
// started for it (on a machine where starting a process is dear, a tenth of a server test's CPU).
#pragma once

#include <libpq-fe.h>

namespace platform::testing {

// Opened on first use and again in a forked child, which never touches its parent's; nullptr when
// KSIEGI_PG is unset or the server refuses it. Never closed: the process's end closes it.
PGconn* ServerConnection();

}  // namespace platform::testing
