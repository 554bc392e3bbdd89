"""Run by the host python3 through the bridge: reports what it was given.

    bridge_script.py report CODE ARG...   one JSON line (argv, cwd, flags, BW_BRIDGE_TEST),
                                          every byte value once, a line on stderr, exit CODE
    bridge_script.py hang                 its process id on one line, then waits to be killed
"""
import json
import os
import sys
import time


def report(code, args):
    facts = {
        "args": args,
        "cwd": os.getcwd(),
        "isolated": sys.flags.isolated,
        "unbuffered": sys.stdout.write_through,
        "env": os.environ.get("BW_BRIDGE_TEST"),
    }
    sys.stdout.write(json.dumps(facts, ensure_ascii=False, sort_keys=True) + "\n")
    sys.stdout.buffer.write(bytes(range(256)) + b"\n")
    sys.stderr.write("stderr line\n")
    sys.stdout.write("last line\n")
    sys.exit(code)


def hang():
    # Longer than any wait of the test, so that only the bridge's end can end it: the
    # test kills it itself when it fails.
    sys.stdout.write("%d\n" % os.getpid())
    deadline = time.monotonic() + 3600
    while time.monotonic() < deadline:
        time.sleep(0.05)
    sys.exit(0)


if sys.argv[1] == "report":
    report(int(sys.argv[2]), sys.argv[3:])
else:
    hang()
