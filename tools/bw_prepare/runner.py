"""Runs the stages of a preparation: reports them, skips those a stopped run finished,
and records each finished stage at once.

BW_TOOL_STEP_DELAY (seconds, default 0.08) pauses after every item of work, so that the
stages stay visible in a demonstration.

BW_TOOL_HOLD_UNTIL (a path) holds the tool after its first item of work, until that path
exists: a test can stop the tool part-way at a known point, whatever the machine's speed.
"""
import os
import sys
import time
import traceback

from . import cli, codec, files, ipa, journal, protocol

DEFAULT_STEP_DELAY = 0.08
HOLD_POLL_SECONDS = 0.05


def step_delay():
    try:
        return max(0.0, float(os.environ.get("BW_TOOL_STEP_DELAY", DEFAULT_STEP_DELAY)))
    except ValueError:
        return DEFAULT_STEP_DELAY


class Context:
    """What a stage needs: the arguments, the reporter, the libraries and the app."""

    def __init__(self, args, reporter):
        self.args = args
        self.reporter = reporter
        self.lz4 = None
        self.pvrtc = None
        self.app = None
        self._delay = step_delay()
        self._hold_until = os.environ.get("BW_TOOL_HOLD_UNTIL")

    def work_through(self, items, handle):
        """Calls handle(item) for each item, with a progress line after each one."""
        total = len(items)
        for done, item in enumerate(items, 1):
            handle(item)
            if self._delay:
                time.sleep(self._delay)
            self.reporter.progress(done, total)
            self._hold()
        if total == 0:
            self.reporter.progress(1, 1)

    def _hold(self):
        if not self._hold_until:
            return
        path, self._hold_until = self._hold_until, None
        self.reporter.line("Holding until %s exists." % path)
        while not os.path.exists(path):
            time.sleep(HOLD_POLL_SECONDS)


class Tool:
    """A tool: its stages as (key, function) and how it lays out its files.

    Subclasses set script, options and stages, and implement journal_path,
    readiness_files (written last, removed first) and owned_paths (everything else a
    fresh start removes); check_folder may refuse a launcher folder that lacks an input.
    """
    script = ""
    options = ()
    stages = ()

    def check_folder(self, context):
        pass

    def main(self, argv):
        protocol.use_utf8_streams()
        reporter = protocol.Reporter()
        try:
            args = cli.parse(argv, self.options)
        except cli.UsageError as e:
            reporter.error("%s (%s)" % (e, cli.usage(self.script, self.options)))
            return 2
        context = Context(args, reporter)
        try:
            return self._run(context)
        except (ipa.IpaError, codec.LibraryError) as e:
            reporter.error(str(e))
        except OSError as e:
            reporter.error("A file could not be read or written: %s" % e)
        except Exception as e:  # the launcher must hear of any failure, not a silent exit
            for text in traceback.format_exc().splitlines():
                reporter.line(text)
            reporter.error("The preparation failed: %s" % e)
        return 1

    def _run(self, context):
        args, reporter = context.args, context.reporter
        if not os.path.isdir(args.launcher_dir):
            raise ipa.IpaError("The launcher's folder was not found: %s" % args.launcher_dir)
        self.check_folder(context)
        self._load_libraries(context)
        if not os.path.isfile(args.ipa):
            raise ipa.IpaError("The IPA file was not found: %s" % args.ipa)
        options = {"lz4": args.lz4, "pvrtc": args.pvrtc}
        steps = journal.Journal(self.journal_path(args),
                                journal.ipa_identity(args.ipa, options))
        if steps.load():
            reporter.line("Continuing the stopped run: %d of %d stages already done."
                          % (len(steps.done_steps()), len(self.stages)))
        else:
            self._start_over(args)
            steps.start_over()
        count = len(self.stages)
        for index, (key, run_stage) in enumerate(self.stages, 1):
            reporter.stage(index, count, key)
            # The check is cheap and gives the app that later stages need: always run it.
            if steps.is_done(key) and index > 1:
                reporter.line("Already done.")
                reporter.progress(1, 1)
                continue
            run_stage(self, context)
            steps.mark_done(key)
        steps.mark_complete()
        reporter.done()
        return 0

    def _load_libraries(self, context):
        args, reporter = context.args, context.reporter
        if args.lz4:
            context.lz4 = codec.Lz4(args.lz4)
            reporter.line("LZ4 %s from %s." % (context.lz4.version, args.lz4))
        else:
            reporter.line("No LZ4 library given: data blocks are stored uncompressed.")
        if "--pvrtc" not in self.options:
            return
        if args.pvrtc:
            context.pvrtc = codec.Pvrtc(args.pvrtc)
            reporter.line("PVRTC decoder from %s." % args.pvrtc)
        else:
            reporter.line("No PVRTC library given: textures are kept undecoded.")

    def _start_over(self, args):
        # Readiness files go first: a run stopped from here on never looks finished.
        for path in self.readiness_files(args):
            files.remove_tree(path)
        for path in self.owned_paths(args):
            files.remove_tree(path)


def check_stage(tool, context):
    context.app = ipa.open_app(context.args.ipa)
    context.reporter.line("Found %s, version %s." % (context.app.name, ipa.REQUIRED_VERSION))
    context.reporter.progress(1, 1)


def run(tool, argv=None):
    sys.exit(tool.main(sys.argv[1:] if argv is None else argv))
