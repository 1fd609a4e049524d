// The console's benchmark program: a broken bound fails it.
#include "platform/testing/UruchomPomiary.h"

int main(int argc, char** argv) { return platform::testing::GlownaPomiarow(argc, argv); }
