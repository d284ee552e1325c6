/*
 * Checks the text reported when an exception ends the program. ExitErrorText turns the cause into
 * a label (kExit gives Exit, kSessionEnd gives WMQueryEndSession) and quotes the error's own text.
 * ErrorKind names the dynamic type, fully qualified.
 */
#include "shell/exit_errors.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <system_error>

namespace dv {
namespace {

// Declared in this file's namespaces, so the expected name shows that ErrorKind keeps them.
struct CatalogWriteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

TEST(ExitErrorsTest, TextNamesTheCauseTheKindAndTheErrorsOwnText) {
  EXPECT_EQ(ExitErrorText(ExitCause::kExit, "std::bad_alloc", "std::bad_alloc"),
            "DV Exit Error std::bad_alloc - \"std::bad_alloc\".");
  EXPECT_EQ(ExitErrorText(ExitCause::kSessionEnd, "std::runtime_error", "disk full"),
            "DV WMQueryEndSession Error std::runtime_error - \"disk full\".");
}

TEST(ExitErrorsTest, KindIsTheTypeAsTheSourceSpellsIt) {
  EXPECT_EQ(ErrorKind(std::bad_alloc()), "std::bad_alloc");
  EXPECT_EQ(ErrorKind(std::runtime_error("x")), "std::runtime_error");
  // The dynamic type, not the one it is caught as.
  const std::exception& caught = CatalogWriteError("E: full");
  EXPECT_EQ(ErrorKind(caught), "dv::(anonymous namespace)::CatalogWriteError");
  EXPECT_EQ(ErrorKind(std::system_error(std::make_error_code(std::errc::io_error))),
            "std::system_error");
}

}  // namespace
}  // namespace dv
