"""Makes the Android build from the user's IPA (see bw_prepare/android.py).

    python -I -u prepare_android.py <ipa> <launcherDir> [--lz4 <lib>]
"""
import os
import sys

# -I leaves the script's own folder off the module path.
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from bw_prepare import android, runner  # noqa: E402

if __name__ == "__main__":
    runner.run(android.AndroidTool())
