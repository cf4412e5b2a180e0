// The libraries opened at run time fail in one form, whichever is missing
// and however: the library itself or one of its functions.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/base/shared_library.h"

namespace pcsim {
namespace {

TEST(SharedLibrary, AMissingLibraryOrFunctionIsNamedWithItsPackage) {
  const SharedLibraryName missing = {"libzt-nonexistent.so.9", "the missing library", "zt-pkg"};
  std::string fault;
  EXPECT_EQ(OpenSharedLibrary(missing, fault), nullptr);
  EXPECT_EQ(fault.rfind("the missing library cannot be loaded (", 0), 0u) << fault;
  EXPECT_NE(fault.find("libzt-nonexistent.so.9"), std::string::npos) << fault;
  EXPECT_EQ(fault.substr(fault.size() - 36), "); install the Debian package zt-pkg") << fault;

  const SharedLibraryName c = {"libc.so.6", "the C library", "libc6"};
  void* library = OpenSharedLibrary(c, fault);
  ASSERT_NE(library, nullptr) << fault;
  int (*function)(int) = nullptr;
  EXPECT_TRUE(ResolveSharedSymbol(library, c, "abs", function, fault));
  EXPECT_EQ(function(-3), 3);
  EXPECT_FALSE(ResolveSharedSymbol(library, c, "zt_no_such_function", function, fault));
  EXPECT_EQ(fault,
            "the C library cannot be loaded (libc.so.6 has no zt_no_such_function); install the "
            "Debian package libc6");
}

}  // namespace
}  // namespace pcsim
