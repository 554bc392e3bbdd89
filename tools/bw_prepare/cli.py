"""The tools' command line:  <ipa> <launcherDir> [--lz4 <lib>] [--pvrtc <lib>]"""


class UsageError(Exception):
    pass


class Arguments:
    def __init__(self):
        self.ipa = None
        self.launcher_dir = None
        self.lz4 = None
        self.pvrtc = None


def parse(argv, options):
    """argv without the script name; options: the library options this tool accepts."""
    args = Arguments()
    positional = []
    i = 0
    while i < len(argv):
        word = argv[i]
        if word in options:
            if i + 1 >= len(argv) or not argv[i + 1]:
                raise UsageError("%s needs a library path" % word)
            if getattr(args, word[2:]) is not None:
                raise UsageError("%s is given twice" % word)
            setattr(args, word[2:], argv[i + 1])
            i += 2
            continue
        if word.startswith("--"):
            raise UsageError("unknown option %s" % word)
        positional.append(word)
        i += 1
    if len(positional) != 2 or not all(positional):
        raise UsageError("expected the IPA path and the launcher's folder")
    args.ipa, args.launcher_dir = positional
    return args


def usage(script, options):
    extra = "".join(" [%s <library>]" % option for option in options)
    return "usage: %s <ipa> <launcherDir>%s" % (script, extra)
