// The console's start and exit hooks, run by main around MAIN: each hands over to the application
// library; the exit hook first writes the windows' kept positions, and a failure there is reported and
// the exit goes on.
#pragma once

namespace serwer {

void DBESYS();
void ERRORSYS();
void APPSYS();
void APPEXIT();

}  // namespace serwer
