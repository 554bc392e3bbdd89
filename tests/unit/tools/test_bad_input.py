"""Inputs the tools must refuse with one clear @error line, a nonzero exit code and no
readiness files."""
import os
import subprocess
import sys
import zipfile

from tool_harness import (TOOLS, Run, ToolTestCase, android_build_ready, game_data_ready,
                          run_tool, sample)

APP = "Payload/Brindlewick.app/"


class BadInputTest(ToolTestCase):
    def write_zip(self, entries):
        path = os.path.join(self.scratch, "bad%d.ipa" % len(os.listdir(self.scratch)))
        with zipfile.ZipFile(path, "w") as archive:
            for name, data in entries:
                archive.writestr(name, data)
        return path

    def assertRefused(self, tool, ipa, options, words):
        run = run_tool(tool, ipa, self.launcher, options)
        self.assertNotEqual(run.code, 0, run.lines)
        self.assertEqual(len(run.errors()), 1, run.lines)
        for word in words:
            self.assertIn(word, run.errors()[0])
        self.assertNotIn("@done", run.lines)
        self.assertFalse(game_data_ready(self.launcher))
        self.assertFalse(android_build_ready(self.launcher))

    def test_bad_ipas(self):
        not_zip = os.path.join(self.scratch, "text.ipa")
        with open(not_zip, "wb") as f:
            f.write(b"this is no zip archive\n" * 50)
        old = os.path.join(self.scratch, "old.ipa")
        sample.make_ipa(old, "2.2.0")
        plist = sample.info_plist("2.3.1")
        cases = [
            ("not a zip", not_zip, ["not a zip"]),
            ("missing file", os.path.join(self.scratch, "none.ipa"), ["not found"]),
            ("wrong version", old, ["2.2.0", "2.3.1"]),
            ("no app", self.write_zip([("Payload/readme.txt", b"x")]), ["No app"]),
            ("app without Info.plist", self.write_zip([(APP + "Brindlewick", b"x")]), ["No app"]),
            ("damaged Info.plist", self.write_zip([(APP + "Info.plist", b"\x00garbage")]),
             ["Info.plist"]),
            ("no version", self.write_zip([(APP + "Info.plist", sample.plistlib.dumps({}))]),
             ["unknown", "2.3.1"]),
            ("two apps", self.write_zip([(APP + "Info.plist", plist),
                                         ("Payload/Other.app/Info.plist", plist)]),
             ["more than one app"]),
            ("file name leaving the folder",
             self.write_zip([(APP + "Info.plist", plist), (APP + "../../escape.txt", b"x")]),
             ["unsafe"]),
        ]
        for tool in ("win", "android"):
            for name, ipa, words in cases:
                with self.subTest(tool=tool, case=name):
                    self.assertRefused(tool, ipa, [], words)
        self.assertFalse(os.path.exists(os.path.join(self.scratch, "escape.txt")))

    def test_usage_errors(self):
        cases = [
            ("win", [], []),
            ("win", [self.ipa], []),
            ("win", [self.ipa, self.launcher, "extra"], []),
            ("win", [self.ipa, self.launcher, "--lz4"], ["--lz4"]),
            ("win", [self.ipa, self.launcher, "--pvrtc", ""], ["--pvrtc"]),
            ("win", [self.ipa, self.launcher, "--zstd", "x"], ["--zstd"]),
            ("android", [self.ipa, self.launcher, "--pvrtc", "x"], ["--pvrtc"]),
        ]
        for tool, argv, words in cases:
            with self.subTest(tool=tool, argv=argv):
                run = self.run_raw(tool, argv)
                self.assertEqual(run.code, 2, run.lines)
                self.assertEqual(len(run.errors()), 1)
                self.assertIn("usage:", run.errors()[0])
                for word in words:
                    self.assertIn(word, run.errors()[0])

    def run_raw(self, tool, argv):
        script = os.path.join(TOOLS, "prepare_%s.py" % tool)
        done = subprocess.run([sys.executable, "-I", "-u", script] + argv,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
        return Run(done.returncode, done.stdout.decode("utf-8").split("\n")[:-1])

    def test_library_that_cannot_be_loaded(self):
        missing = os.path.join(self.scratch, "missing", "libbw_native.so")
        self.assertRefused("win", self.ipa, ["--lz4", missing], ["cannot be loaded"])
        self.assertRefused("win", self.ipa, ["--pvrtc", missing], ["cannot be loaded"])

    def test_launcher_folder_that_does_not_exist(self):
        run = run_tool("win", self.ipa, os.path.join(self.scratch, "nowhere"), [])
        self.assertNotEqual(run.code, 0)
        self.assertIn("launcher's folder", run.errors()[0])
        self.assertFalse(os.path.exists(os.path.join(self.scratch, "nowhere")))
