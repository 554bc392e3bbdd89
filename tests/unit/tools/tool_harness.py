"""Runs the preparation tools as the launcher does (python -I -u, output read line by line)
and looks at what they leave in a launcher folder.

BW_NATIVE_LIB names the host build of the codec library (libbw_native.so); tests that
need it are skipped without it.
"""
import hashlib
import importlib.machinery
import importlib.util
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
TOOLS = os.path.join(ROOT, "tools")
sys.path.insert(0, TOOLS)
NATIVE_LIB = os.environ.get("BW_NATIVE_LIB") or None

LINE = re.compile(r"^(@stage \d+ \d+ [a-z ]+|@progress \d+ \d+|@done|@error .*|[^@].*|)$")


def load_sample_maker():
    path = os.path.join(ROOT, "scripts", "make-sample-ipa")
    loader = importlib.machinery.SourceFileLoader("make_sample_ipa", path)
    module_spec = importlib.util.spec_from_loader("make_sample_ipa", loader)
    module = importlib.util.module_from_spec(module_spec)
    loader.exec_module(module)
    return module


sample = load_sample_maker()


def needs_native(test):
    return unittest.skipUnless(NATIVE_LIB, "BW_NATIVE_LIB is not set")(test)


def library_options(tool, lz4=True, pvrtc=True):
    options = []
    if lz4:
        options += ["--lz4", NATIVE_LIB]
    if pvrtc and tool == "win":
        options += ["--pvrtc", NATIVE_LIB]
    return options


def command(tool, ipa, launcher_dir, options):
    script = os.path.join(TOOLS, "prepare_%s.py" % ("win" if tool == "win" else "android"))
    return [sys.executable, "-I", "-u", script, ipa, launcher_dir] + list(options)


def environment(delay):
    env = dict(os.environ)
    env["BW_TOOL_STEP_DELAY"] = str(delay)
    return env


class Run:
    def __init__(self, code, lines):
        self.code = code
        self.lines = lines

    def stages(self):
        return [line.split(" ", 3)[3] for line in self.lines if line.startswith("@stage ")]

    def errors(self):
        return [line[len("@error "):] for line in self.lines if line.startswith("@error ")]


def run_tool(tool, ipa, launcher_dir, options, delay=0):
    done = subprocess.run(command(tool, ipa, launcher_dir, options), stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, env=environment(delay), timeout=60)
    return Run(done.returncode, done.stdout.decode("utf-8").split("\n")[:-1])


def run_and_kill(tool, ipa, launcher_dir, options, trigger, delay=0.05):
    """Runs the tool and SIGKILLs it once a line satisfies trigger(lines_so_far)."""
    process = subprocess.Popen(command(tool, ipa, launcher_dir, options),
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               env=environment(delay))
    lines = []
    try:
        for raw in process.stdout:
            lines.append(raw.decode("utf-8").rstrip("\n"))
            if trigger(lines):
                process.send_signal(signal.SIGKILL)
                break
    finally:
        process.stdout.close()
        code = process.wait(timeout=60)
    return Run(code, lines)


def after_progress(stage, count):
    """A trigger: the count-th progress line of the stage with this key."""
    def trigger(lines):
        seen, inside = 0, False
        for line in lines:
            if line.startswith("@stage "):
                inside = line.split(" ", 3)[3] == stage
            elif inside and line.startswith("@progress "):
                seen += 1
        return seen >= count
    return trigger


def word_in_head(path, word):
    """The launcher's test: the quoted word within the first 4095 bytes."""
    try:
        with open(path, "rb") as f:
            head = f.read(4095)
    except OSError:
        return False
    return (b'"%s"' % word) in head.split(b"\0", 1)[0]


def game_data_ready(launcher_dir):
    bw = os.path.join(launcher_dir, "Brindlewick_Data", "bw")
    return (word_in_head(os.path.join(bw, "prepare.json"), b"icon")
            and os.path.exists(os.path.join(bw, "image.bin")))


def android_build_ready(launcher_dir):
    android = os.path.join(launcher_dir, "android")
    return (word_in_head(os.path.join(android, "work", "prepare.json"), b"apk")
            and os.path.exists(os.path.join(android, "Brindlewick.apk")))


def tree(folder, skip=("journal.json",)):
    """{relative path: sha256} of every file below folder."""
    result = {}
    for parent, _, names in os.walk(folder):
        for name in names:
            if name in skip:
                continue
            path = os.path.join(parent, name)
            with open(path, "rb") as f:
                digest = hashlib.sha256(f.read()).hexdigest()
            result[os.path.relpath(path, folder).replace(os.sep, "/")] = digest
    return result


class ToolTestCase(unittest.TestCase):
    """A scratch folder with a sample IPA and an empty launcher folder with android/base.apk."""

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="bw-tools-")
        self.addCleanup(shutil.rmtree, self.scratch, True)
        self.ipa = os.path.join(self.scratch, "Brindlewick 2.3.1 中文.ipa")
        sample.make_ipa(self.ipa, "2.3.1")
        self.launcher = self.new_launcher_dir("launcher")

    def new_launcher_dir(self, name):
        folder = os.path.join(self.scratch, name)
        sample.make_base_apk(os.path.join(folder, "android", "base.apk"))
        return folder

    def assertProtocol(self, run, keys):
        """Every line well-formed; the stages in order; progress inside each stage; @done last."""
        for line in run.lines:
            self.assertRegex(line, LINE)
        self.assertEqual(run.stages(), list(keys))
        stage_lines = [l for l in run.lines if l.startswith("@stage ")]
        for index, line in enumerate(stage_lines, 1):
            self.assertTrue(line.startswith("@stage %d %d " % (index, len(keys))), line)
        last_progress = None
        for line in run.lines:
            if line.startswith("@stage "):
                self.assertIn(last_progress, (None, "done"), "stage left unfinished: " + line)
                last_progress = "open"
            elif line.startswith("@progress "):
                done, total = map(int, line.split()[1:])
                self.assertLessEqual(done, total)
                last_progress = "done" if done == total else "open"
        self.assertEqual(last_progress, "done")
        self.assertEqual(run.lines[-1], "@done")
        self.assertEqual(run.code, 0)
        self.assertEqual(run.errors(), [])
