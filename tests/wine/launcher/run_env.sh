# shellcheck shell=bash
# For the scripts run by hand (screenshots, benchmark): points the test helpers at the
# programs of a mingw build folder, given as the first argument or build/mingw.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
build=$(cd "${1:-$root/build/mingw}" && pwd)
export BW_LAUNCHER_EXE=$build/launcher/win32/BrindlewickLauncher.exe
export BW_PROBE_EXE=$build/tests/wine/launcher/bw_probe.exe
export BW_TOOL_DOUBLE_EXE=$build/tests/wine/launcher/bw_tool_double.exe
export BW_GAME_DOUBLE_EXE=$build/tests/wine/launcher/bw_game_double.exe
export BW_LAUNCHER_PROCESS_EXE=$build/tests/wine/launcher/bw_launcher_process.exe
