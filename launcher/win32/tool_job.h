// The job object a tool run lives in: everything the tool starts joins it, and while the
// run is live, closing its last handle ends them all, so that neither closing with Yes nor
// a crash of the launcher leaves a tool's helper behind, writing into the launcher's
// folder. Once the run has ended the job lets go: what the tool left running lives on as
// it would without a job. A tool may start a helper that outlives a stopped run on purpose:
// with CREATE_BREAKAWAY_FROM_JOB, and CREATE_NO_WINDOW or DETACHED_PROCESS so that it is
// not left on the tool's hidden console, which belongs to the tool's tree.
#pragma once

#include <windows.h>

#include "unique_handle.h"

// A job that kills its processes when its last handle closes, holding the process (started
// suspended). Null when the system refuses either step: the run then goes on without one.
UniqueHandle PutInKillOnCloseJob(HANDLE process);

// Ends the tool with all it started: the whole job, or the process alone without one.
void StopToolTree(HANDLE job, HANDLE process);

// Lifts the kill-on-close limit and closes the job; its processes go on running.
void LetJobGo(UniqueHandle job);
