"""The launcher reads our standard output line by line:

    @stage <index> <count> <key>   a new stage begins (key from the launcher's stage table)
    @progress <done> <total>       progress within the current stage
    @error <message>               shown in a message box and in the log
    @done                          the whole job is finished
    anything else                  a plain line for the log

Lines are UTF-8 whatever the console code page is, at most 8191 bytes, one line feed each,
and flushed at once so that the launcher can follow a slow step.
"""
import sys

MAX_LINE_BYTES = 8191


def _one_line(text):
    return text.replace("\r", " ").replace("\n", " ")


def _fit(data):
    """Cuts UTF-8 bytes to the line limit without splitting a character."""
    if len(data) <= MAX_LINE_BYTES:
        return data
    return data[:MAX_LINE_BYTES].decode("utf-8", "ignore").encode("utf-8")


class Reporter:
    def __init__(self, stream=None):
        self._out = stream if stream is not None else sys.stdout.buffer

    def _write(self, text):
        self._out.write(_fit(_one_line(text).encode("utf-8", "replace")) + b"\n")
        self._out.flush()

    def line(self, text):
        # A plain line must never be taken for a control word.
        if text.startswith("@"):
            text = " " + text
        self._write(text)

    def stage(self, index, count, key):
        self._write("@stage %d %d %s" % (index, count, key))

    def progress(self, done, total):
        self._write("@progress %d %d" % (done, total))

    def error(self, message):
        self._write("@error " + message)

    def done(self):
        self._write("@done")


def use_utf8_streams():
    """Python picks the ANSI code page for a pipe on Windows; the launcher expects UTF-8."""
    for stream in (sys.stdout, sys.stderr):
        try:
            stream.reconfigure(encoding="utf-8", errors="replace")
        except (AttributeError, ValueError):
            pass
