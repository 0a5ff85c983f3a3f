// One process for both sides of a comparison, so that their figures come from
// the same run: our application object carries the Qt application that the
// peers use too.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/Application.h"
#include "platform/Program.h"

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TProgram program(argv[0]);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
