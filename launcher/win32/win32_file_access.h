// FileAccess on Windows: attribute queries and a shared-read open.
#pragma once

#include "file_access.h"

// The one file access the shell passes to the core.
const FileAccess& LauncherFiles();
