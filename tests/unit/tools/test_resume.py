"""A tool killed at any moment (as the launcher does when it is closed) never leaves the
folder looking finished, and the next run with the same arguments continues to the same
result as an uninterrupted run."""
import os
import shutil
import signal

from tool_harness import (ToolTestCase, after_progress, android_build_ready,
                          game_data_ready, library_options, run_and_kill, run_tool, sample, tree)

READY = {"win": game_data_ready, "android": android_build_ready}


def stage_started(key):
    return lambda lines: lines[-1].startswith("@stage ") and lines[-1].endswith(" " + key)


def after_lines(count):
    return lambda lines: len(lines) >= count


class ResumeTest(ToolTestCase):
    def reference(self, tool, options):
        folder = self.new_launcher_dir("reference-%s" % tool)
        self.assertEqual(run_tool(tool, self.ipa, folder, options).code, 0)
        return folder

    def fresh_copy_of(self, reference, name):
        """A launcher folder like the reference's before its run, sharing its signing key."""
        folder = self.new_launcher_dir(name)
        key = os.path.join(reference, "android", "signing-key.json")
        if os.path.exists(key):
            shutil.copy(key, os.path.join(folder, "android", "signing-key.json"))
        return folder

    def kill_and_resume(self, tool, options, reference, folder, trigger, delay):
        killed = run_and_kill(tool, self.ipa, folder, options, trigger, delay)
        if "@done" not in killed.lines:
            self.assertEqual(killed.code, -signal.SIGKILL)
        ready_after_kill = READY[tool](folder)
        if ready_after_kill:
            # Looking finished is only allowed when everything is in place.
            self.assertEqual(tree(folder), tree(reference))
        resumed = run_tool(tool, self.ipa, folder, options)
        self.assertEqual(resumed.code, 0, resumed.lines)
        self.assertEqual(resumed.lines[-1], "@done")
        self.assertTrue(READY[tool](folder))
        self.assertEqual(tree(folder), tree(reference))
        return killed, ready_after_kill, resumed

    def check_kill_points(self, tool, points):
        options = library_options(tool)
        reference = self.reference(tool, options)
        for n, (key, trigger, finished_before) in enumerate(points):
            with self.subTest(tool=tool, stage=key):
                folder = self.fresh_copy_of(reference, "killed-%s-%d" % (tool, n))
                killed, ready_after_kill, resumed = self.kill_and_resume(
                    tool, options, reference, folder, trigger, 0.1)
                self.assertNotIn("@done", killed.lines)
                self.assertFalse(ready_after_kill)
                self.assertIn("Continuing the stopped run: %d of %d stages already done."
                              % (finished_before, len(resumed.stages())), resumed.lines)
                self.assertEqual(resumed.lines.count("Already done."), finished_before - 1)

    def test_windows_kill_points(self):
        self.check_kill_points("win", [
            ("extract", after_progress("extract", 3), 1),
            ("player data", after_progress("player data", 2), 2),
            ("asset bundles", after_progress("asset bundles", 2), 3),
            ("image", stage_started("image"), 4),
            ("icon", stage_started("icon"), 5),
        ])

    def test_android_kill_points(self):
        self.check_kill_points("android", [
            ("extract", after_progress("extract", 5), 1),
            ("asset bundles", after_progress("asset bundles", 4), 2),
            ("apk", after_progress("apk", 2), 3),
        ])

    def check_kill_anywhere(self, tool):
        """Kills after every few output lines; the folder is never half-ready."""
        options = library_options(tool)
        reference = self.reference(tool, options)
        total = len(run_tool(tool, self.ipa, self.new_launcher_dir("count"), options).lines)
        for count in range(1, total + 1, 3):
            with self.subTest(tool=tool, lines=count):
                folder = self.fresh_copy_of(reference, "anywhere-%s-%d" % (tool, count))
                self.kill_and_resume(tool, options, reference, folder, after_lines(count), 0.01)
                shutil.rmtree(folder)

    def test_windows_kill_anywhere(self):
        self.check_kill_anywhere("win")

    def test_android_kill_anywhere(self):
        self.check_kill_anywhere("android")

    def test_prepare_again_stopped_is_not_ready(self):
        options = library_options("win")
        self.assertEqual(run_tool("win", self.ipa, self.launcher, options).code, 0)
        killed = run_and_kill("win", self.ipa, self.launcher, options,
                              after_progress("extract", 2), 0.2)
        self.assertNotIn("@done", killed.lines)
        self.assertFalse(game_data_ready(self.launcher))

    def test_another_ipa_starts_over(self):
        options = library_options("win")
        killed = run_and_kill("win", self.ipa, self.launcher, options,
                              after_progress("player data", 2), 0.2)
        self.assertNotIn("@done", killed.lines)
        other = os.path.join(self.scratch, "other.ipa")
        sample.make_ipa(other, "2.3.1")
        with open(other, "ab") as f:
            f.write(b"\0" * 10)  # a different file: another size
        run = run_tool("win", other, self.launcher, options)
        self.assertEqual(run.lines[-1], "@done")
        self.assertNotIn("Already done.", run.lines)
        self.assertFalse(any(line.startswith("Continuing") for line in run.lines))
