"""Prepares the Windows game data from the user's IPA (see bw_prepare/windows.py).

    python -I -u prepare_win.py <ipa> <launcherDir> [--lz4 <lib>] [--pvrtc <lib>]
"""
import os
import sys

# -I leaves the script's own folder off the module path.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from bw_prepare import runner, windows  # noqa: E402

if __name__ == "__main__":
    runner.run(windows.WindowsTool())
