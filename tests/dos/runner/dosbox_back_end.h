// The DOSBox back end of the DOS runner: the rows of the end-to-end table
// (tests/e2e/cases/e2e_case.h) that run under DOSBox, in sessions of one
// DOSBox boot each, since DOSBox takes longer to start than a machine's
// rows take to run. A session's runs are kept in
// BUILD/tests/dos/sessions/SESSION/ for the tests that check them.
//
// The sessions: one for each DOSBox machine type (svga_s3, ...), running
// VIDCAP first, on the machine as DOSBox starts it, and then the rows on
// that machine's own BIOS; one for each row's `session` of its own
// ("low_memory", "full_disk": drive D: a tmpfs of 8 KB that fills up,
// mounted as root, else the session and its rows are skipped); and "e2e",
// every row with the profile fixture, reloaded before each row so each
// starts afresh (DOS's EMS and UMB off, so nothing else is in the memory
// the fixture writes).
#pragma once

#include <string>
#include <vector>

#include "e2e/cases/e2e_case.h"

namespace dos_runner {

// Every session, in the order the tests list them.
std::vector<std::string> Sessions();
// The DOSBox machine type a session runs on ("svga_s3").
std::string SessionMachineType(const std::string& session);
// Whether the session begins with VIDCAP's capture of its machine.
bool SessionHasCapture(const std::string& session);
// The session that runs a row under DOSBox: on its machine's own BIOS when
// it applies there, else with the fixture; "" when neither applies.
std::string SessionOfRow(const E2eCase& row);

// Runs a session's rows in one boot: 0 when DOSBox reached the end, 77
// when the session cannot run here (why in its folder's `skipped`).
int RunSession(const std::string& session);
// A row's run against the row: output, exit code and, with the fixture,
// the keystrokes left. 0 when all match, 77 when its session was skipped.
int CheckRow(const E2eCase& row);
// Every row of the program with the fixture, a line each.
int CheckProgram(const std::string& program);
// VIDCAP's capture in the machine's session, compared with its built-in
// profile and kept in BUILD/tests/dos/captures/TYPE.json for Replay.
int CheckCapture(const std::string& type);
// The host program on DOSBox's capture of the row's machine, held to the
// row's transcript and exit code.
int Replay(const E2eCase& row);
// The table of typed keys (tests/e2e/cases/typed_key_cases.h) on
// SCRHUNT.COM in one boot of its own, the resident typist
// (tests/dos/typist/) handing the keyboard BIOS each row's keys one at a
// time, each row checked at once: its output and exit code, every key
// read, and INT 1Bh where it pointed before. A line a row.
int RunTypedKeys();
// Whether a row is replayed so: a host program's row on a DOSBox
// machine's BIOS that applies on captures, its output a file.
bool Replays(const E2eCase& row);

}  // namespace dos_runner
