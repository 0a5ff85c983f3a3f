// One application object for the whole test process, on the offscreen
// platform unless the caller chose another.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Application.h"
#include "platform/Program.h"

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  TProgram program(argv[0]);
  return RUN_ALL_TESTS();
}
