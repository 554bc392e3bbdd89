"""prepare_win: the Windows game data in <launcherDir>/Brindlewick_Data/bw/.

    work/app/           the app's files, extracted (work/journal.json: finished stages)
    data/<path>.bwpk    the player data (the app's Data/ files), packed
    textures/<path>.png the textures, decoded (kept as .pvr4 without a PVRTC library)
    icon.png            the app's icon
    image.bin           the game code's data (the app's program, packed)
    prepare.json        summary; holds "icon" once everything is done
"""
import json
import os

from . import extract, files, ipa, pack, png, pvr4, runner


def _bw(args, *parts):
    return os.path.join(args.launcher_dir, "Brindlewick_Data", "bw", *parts)


def _app_folder(args):
    return _bw(args, "work", "app")


def _player_data_stage(tool, context):
    app_folder = _app_folder(context.args)
    items = [p for p in extract.data_files(app_folder) if not p.endswith(".pvr4")]

    def convert(relative):
        target = files.host_path(_bw(context.args, "data"), relative + ".bwpk")
        if os.path.isfile(target):
            return
        with open(files.host_path(app_folder, relative), "rb") as f:
            files.write_atomic(target, pack.pack(f.read(), context.lz4))

    context.work_through(items, convert)


def _textures(args):
    return [p for p in files.files_below(_app_folder(args)) if p.endswith(".pvr4")]


def _asset_bundles_stage(tool, context):
    app_folder = _app_folder(context.args)
    out_folder = _bw(context.args, "textures")

    def convert(relative):
        with open(files.host_path(app_folder, relative), "rb") as f:
            data = f.read()
        decoded = files.host_path(out_folder, relative[:-len(".pvr4")] + ".png")
        kept = files.host_path(out_folder, relative)
        if os.path.isfile(decoded) or os.path.isfile(kept):
            return
        if context.pvrtc is None:
            files.write_atomic(kept, data)
            return
        try:
            width, height, blocks = pvr4.read(data)
            rgba = context.pvrtc.decode(blocks, width, height)
        except ValueError as e:
            context.reporter.line("Texture %s is damaged (%s); it is kept undecoded."
                                  % (relative, e))
            files.write_atomic(kept, data)
            return
        files.write_atomic(decoded, png.encode(width, height, rgba))

    context.work_through(_textures(context.args), convert)


def _image_stage(tool, context):
    executable = context.app.executable
    if not executable:
        raise ipa.IpaError("The app's Info.plist names no program (CFBundleExecutable).")
    relative = ipa.safe_relative_path(executable)
    source = files.host_path(_app_folder(context.args), relative)
    if not os.path.isfile(source):
        raise ipa.IpaError("The app's program %s is missing from the IPA." % executable)

    def convert(path):
        with open(path, "rb") as f:
            files.write_atomic(_bw(context.args, "work", "image.bin"),
                               pack.pack(f.read(), context.lz4))

    context.work_through([source], convert)


def _find_icon(context):
    app_folder = _app_folder(context.args)
    candidates = []
    for name in context.app.icon_names():
        candidates += [name + "@3x.png", name + "@2x.png", name + ".png", name]
    candidates += [p for p in files.files_below(app_folder)
                   if "/" not in p and p.startswith("AppIcon") and p.endswith(".png")]
    for name in candidates:
        try:
            path = files.host_path(app_folder, ipa.safe_relative_path(name))
        except ipa.IpaError:
            continue
        if os.path.isfile(path):
            return path
    return None


def _icon_stage(tool, context):
    args = context.args
    icon = _find_icon(context)

    def set_icon():
        if icon:
            with open(icon, "rb") as f:
                files.write_atomic(_bw(args, "icon.png"), f.read())
        else:
            context.reporter.line("The app names no icon; the game keeps the default one.")

    def publish():
        # The two readiness files come last: image.bin, then prepare.json with "icon".
        staged_image = _bw(args, "work", "image.bin")
        if os.path.isfile(staged_image):
            os.replace(staged_image, _bw(args, "image.bin"))
        summary = {
            "icon": "icon.png" if icon else None,
            "app": context.app.name,
            "version": ipa.REQUIRED_VERSION,
            "lz4": context.lz4.version if context.lz4 else None,
            "textures decoded": context.pvrtc is not None,
            "textures": len(_textures(args)),
            "ipa": os.path.abspath(args.ipa),
        }
        files.write_atomic(_bw(args, "prepare.json"),
                           json.dumps(summary, indent=1, ensure_ascii=False).encode("utf-8"))

    context.work_through([set_icon, publish], lambda action: action())


class WindowsTool(runner.Tool):
    script = "prepare_win.py"
    options = ("--lz4", "--pvrtc")
    stages = (
        ("check", runner.check_stage),
        ("extract", extract.extract_stage(_app_folder)),
        ("player data", _player_data_stage),
        ("asset bundles", _asset_bundles_stage),
        ("image", _image_stage),
        ("icon", _icon_stage),
    )

    def journal_path(self, args):
        return _bw(args, "work", "journal.json")

    def readiness_files(self, args):
        return [_bw(args, "prepare.json"), _bw(args, "image.bin")]

    def owned_paths(self, args):
        return [_bw(args, "work", "app"), _bw(args, "work", "image.bin"), _bw(args, "data"),
                _bw(args, "textures"), _bw(args, "icon.png")]
