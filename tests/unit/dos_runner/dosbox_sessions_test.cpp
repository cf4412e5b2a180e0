// Where the DOS runner runs each row of the end-to-end table under DOSBox,
// and which tests it writes for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/cases/e2e_case.h"
#include "tests/dos/runner/dosbox_back_end.h"

namespace {

using namespace back_end;

const E2eCase& Row(const std::string& name) {
  for (const E2eCase& row : EndToEndCases()) {
    if (row.name == name) return row;
  }
  ADD_FAILURE() << "no row " << name;
  static const E2eCase none;
  return none;
}

TEST(RunnerBackEnds, ARowRunsWhereItsMachineIsAndNotWhereItSaysNot) {
  struct Case {
    const char* machine;
    unsigned notOn;
    unsigned runsOn;
  };
  const Case cases[] = {
      // A DOSBox machine is DOSBox's own BIOS there, never the fixture.
      {"dosbox-s3", 0, Linux | Captures | DosboxMachine},
      {"dosbox-vga", Captures, Linux | DosboxMachine},
      {"dosbox-s3", Linux | Captures | DosboxFixture, DosboxMachine},
      // Any other machine runs with the fixture.
      {"vga", 0, Linux | Captures | DosboxFixture},
      {"video7", Captures, Linux | DosboxFixture},
      {"univbe", DosboxFixture, Linux | Captures},
  };
  for (const Case& c : cases) {
    E2eCase row;
    row.machine = c.machine;
    row.notOn = c.notOn;
    for (unsigned backEnd : {Linux, Captures, DosboxFixture, DosboxMachine}) {
      EXPECT_EQ((c.runsOn & backEnd) != 0, row.RunsOn(backEnd))
          << c.machine << " not on " << c.notOn << ", back end " << backEnd;
    }
  }
}

TEST(RunnerBackEnds, SessionsAreEachDosboxMachineThenTheFixtureAndThoseRowsName) {
  std::vector<std::string> sessions = dos_runner::Sessions();
  const std::vector<std::string> machines = {"svga_s3", "vesa_oldvbe", "vesa_nolfb", "vgaonly"};
  ASSERT_GE(sessions.size(), machines.size());
  EXPECT_EQ(machines, std::vector<std::string>(sessions.begin(), sessions.begin() + 4));
  for (const char* session : {"e2e", "full_disk", "low_memory"}) {
    EXPECT_NE(sessions.end(), std::find(sessions.begin(), sessions.end(), session)) << session;
  }
  // VIDCAP's capture begins each machine's own session only.
  for (const std::string& session : sessions) {
    bool machine = std::find(machines.begin(), machines.end(), session) != machines.end();
    EXPECT_EQ(machine, dos_runner::SessionHasCapture(session)) << session;
    EXPECT_EQ(machine ? session : "svga_s3", dos_runner::SessionMachineType(session)) << session;
  }
}

TEST(RunnerBackEnds, EachRowHasItsSessionAndOnlyHostRowsOnADosboxBiosAreReplayed) {
  struct Case {
    const char* row;
    const char* session;
    bool replayed;
  };
  const Case cases[] = {
      {"probex_bare_vbe12", "vesa_oldvbe", true},
      {"scrhunt_nul_input", "svga_s3", true},
      {"check_registers", "svga_s3", false},     // DOSCHECK has no Linux build
      {"low_memory_orva", "low_memory", false},  // no capture runs short of memory
      {"vidcap_full_disk", "full_disk", false},  // its output is not a file on drive C:
      {"fixture_block", "e2e", false},
      {"Orva_NoArgument", "e2e", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.session, dos_runner::SessionOfRow(Row(c.row))) << c.row;
    EXPECT_EQ(c.replayed, dos_runner::Replays(Row(c.row))) << c.row;
  }
}

}  // namespace
