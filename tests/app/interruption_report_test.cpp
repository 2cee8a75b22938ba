/*
 * Feeds a table of interruptions through InterruptedEnd and checks the ProgramEnd that comes back.
 * The cause picks the wording of the report, the status passes through unchanged, and the kind is
 * kReport for each row.
 */
#include "app/interruption_report.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// However a back end ends the program early, the SysOp reads why and that
// nothing unsaved was written, on standard error, with its exit status.
TEST(InterruptedEnd, SaysWhyAndThatUnsavedChangesWereNotWritten) {
  using Cause = Interruption::Cause;
  struct Case {
    Interruption interruption;
    const char* report;
  };
  // The signal's name is taken from the interruption for kSignal, while kHangUp says SIGHUP with
  // that text left empty. The last text fills in what was too small. Statuses follow the shell's
  // 128 plus signal number: 129 for SIGHUP (1), 143 for SIGTERM (15).
  const Case cases[] = {
      {{Cause::kSignal, 143, "SIGTERM", {}},
       "twconfig: ended by SIGTERM; changes not yet saved were not written."},
      {{Cause::kHangUp, 129, {}, {}}, "twconfig: ended by SIGHUP; changes not yet saved were not written."},
      {{Cause::kConsoleClosed, 129, {}, {}},
       "twconfig: ended as the console window was closed; changes not yet saved were not written."},
      {{Cause::kLoggedOff, 143, {}, {}},
       "twconfig: ended as the SysOp logged off; changes not yet saved were not written."},
      {{Cause::kShutDown, 143, {}, {}},
       "twconfig: ended as Windows shut down; changes not yet saved were not written."},
      {{Cause::kLeftAtNotice, 0, {}, "terminal"},
       "twconfig: left while the terminal was too small; changes not yet saved were not written."},
      {{Cause::kLeftAtNotice, 0, {}, "window"},
       "twconfig: left while the window was too small; changes not yet saved were not written."},
  };
  for (const Case& c : cases) {
    const ProgramEnd end = InterruptedEnd(c.interruption);
    // The report is also the label of the checks below, since several rows share a status.
    EXPECT_EQ(end.report, c.report);
    EXPECT_EQ(end.status, c.interruption.status) << c.report;
    EXPECT_EQ(end.kind, ProgramEnd::Kind::kReport) << c.report;
  }
}

}  // namespace
}  // namespace tw
