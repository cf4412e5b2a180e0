// The end-to-end tests' entry: in the run on captures (ZT_E2E_ON_CAPTURES=1,
// listing included) the tests marked NotOnCaptures are left out.
#include <gtest/gtest.h>

#include <string>

#include "e2e/run_program.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (OnCaptures()) {
    std::string filter = GTEST_FLAG_GET(filter);
    for (const std::string& pattern : NotOnCapturesPatterns()) {
      filter += (filter.find('-') == std::string::npos ? "-" : ":") + pattern;
    }
    GTEST_FLAG_SET(filter, filter);
  }
  return RUN_ALL_TESTS();
}
