/*
 * Compares a search outcome from the engine with one from the reference, field by field, and on a
 * mismatch prints both in readable form in the test log. SameOutcome returns a gtest assertion
 * result for use inside EXPECT_TRUE; its first argument is always labelled engine and the second
 * reference, so the argument order matters.
 */
#pragma once
// Field-by-field comparison of two search outcomes, with a readable diff.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "search/search_outcome.h"

namespace dv::testing {

inline std::string Describe(const SearchOutcome& o) {
  std::ostringstream s;
  s << "waiting=" << o.waiting << " status='" << o.statusText << "' found=" << o.foundCount
    << " selected=" << o.selectedRow << " collapse=" << o.collapseToDrives
    << " highlight=" << o.highlightAttached << " locate='" << o.locatePath.value_or("<none>")
    << "' error='" << o.errorMessage << "' exact=" << o.keywords.exactName << " keywords=[";
  for (const auto& k : o.keywords.keywords) s << "'" << k << "' ";
  s << "] rows=" << o.rows.size() << "\n";
  // Only the first 40 rows are printed, to keep a failure message short; the comparison itself
  // checks every row.
  for (size_t i = 0; i < o.rows.size() && i < 40; ++i) {
    s << "  " << o.rows[i].image << " " << o.rows[i].caption << "\n";
  }
  return s.str();
}

inline ::testing::AssertionResult SameOutcome(const SearchOutcome& a, const SearchOutcome& b) {
  const bool same = a.waiting == b.waiting && a.rows == b.rows && a.selectedRow == b.selectedRow &&
                    a.statusText == b.statusText && a.collapseToDrives == b.collapseToDrives &&
                    a.highlightAttached == b.highlightAttached && a.locatePath == b.locatePath &&
                    a.errorMessage == b.errorMessage && a.foundCount == b.foundCount &&
                    a.keywords.keywords == b.keywords.keywords &&
                    a.keywords.exactName == b.keywords.exactName;
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "engine:\n"
                                       << Describe(a) << "reference:\n"
                                       << Describe(b);
}

}  // namespace dv::testing
