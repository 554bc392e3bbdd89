// The job object a tool run lives in: everything the tool starts joins it, and closing
// its last handle ends them all, so that neither closing nor a crash of the launcher
// leaves a tool's helper behind, writing into the launcher's folder.
#pragma once

#include <windows.h>

// A job that kills its processes when its last handle closes, holding the process (started
// suspended). Null when the system refuses either step: the run then goes on without one.
HANDLE PutInKillOnCloseJob(HANDLE process);
