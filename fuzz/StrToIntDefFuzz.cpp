// The year field reads its text with StrToIntDef. This checks that reading
// against the second one of ReferenceRules.h, built on std::from_chars.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "ReferenceRules.h"
#include "platform/Strings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int fallback = input.ConsumeIntegral<int>();
  const std::string text = input.ConsumeRemainingBytesAsString();
  const std::optional<int> expected = reference::ReadInt(text);
  const int got = StrToIntDef(text, fallback);
  if (got != expected.value_or(fallback)) {
    std::fprintf(stderr, "StrToIntDef(\"%s\", %d) gave %d, the reference %s %d\n", text.c_str(), fallback, got,
                 expected ? "reads" : "reads nothing, so", expected.value_or(fallback));
    std::abort();
  }
  return 0;
}
