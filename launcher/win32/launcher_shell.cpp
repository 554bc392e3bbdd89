/*
 * Holds the storage of the LauncherState that launcher_shell.h declares extern.
 */
#include "launcher_shell.h"

LauncherState g_launcher;
