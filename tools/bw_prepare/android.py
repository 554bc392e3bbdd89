"""prepare_android: the Android build in <launcherDir>/android/.

    base.apk            the input: the engine's Android player (Make APK needs it)
    work/app/           the app's files, extracted (work/journal.json: finished stages)
    Brindlewick/        the data folder for the phone: the app's Data/ files, packed (.bwpk)
    Brindlewick.apk     base.apk plus the data folder's index, signed
    signing-key.json    the signing key, made once and used for every later APK, so that a
                        new APK installs over an older one
    work/prepare.json   summary; holds "apk" once everything is done

The signature is a stand-in for APK signing: an HMAC-SHA256, with the stored key, over the
SHA-256 digests of all other entries, kept in META-INF/BW-SIGN.json.
"""
import hashlib
import hmac
import json
import os
import secrets
import zipfile

from . import extract, files, ipa, pack, runner

SIGNATURE_ENTRY = "META-INF/BW-SIGN.json"
INDEX_ENTRY = "assets/bw/index.json"
PLIST_ENTRY = "assets/bw/Info.plist"
FIXED_TIME = (1980, 1, 1, 0, 0, 0)  # the same inputs give the same APK


def _android(args, *parts):
    return os.path.join(args.launcher_dir, "android", *parts)


def _app_folder(args):
    return _android(args, "work", "app")


def _data_folder(args):
    return _android(args, "Brindlewick")


def _asset_bundles_stage(tool, context):
    app_folder = _app_folder(context.args)

    def convert(relative):
        target = files.host_path(_data_folder(context.args), relative + ".bwpk")
        if os.path.isfile(target):
            return
        with open(files.host_path(app_folder, relative), "rb") as f:
            files.write_atomic(target, pack.pack(f.read(), context.lz4))

    context.work_through(extract.data_files(app_folder), convert)


def signing_key(args):
    """The stored key; made on first use. A damaged key file is an error, not replaced:
    APKs signed with a new key would not install over the earlier ones."""
    path = _android(args, "signing-key.json")
    if not os.path.exists(path):
        key = {"algorithm": "HMAC-SHA256", "key": secrets.token_hex(32)}
        files.write_atomic(path, json.dumps(key, indent=1).encode("utf-8"))
    try:
        with open(path, "rb") as f:
            stored = json.loads(f.read().decode("utf-8"))
        return bytes.fromhex(stored["key"])
    except (ValueError, KeyError, TypeError):
        raise ipa.IpaError("The signing key file is damaged: %s. Restore it from a backup, "
                           "or delete it to sign with a new key." % path)


def sign(key, digests):
    """Signature over the entries' digests (name -> hex SHA-256)."""
    canonical = json.dumps(digests, sort_keys=True, separators=(",", ":")).encode("utf-8")
    return hmac.new(key, canonical, hashlib.sha256).hexdigest()


def _data_index(args):
    folder = _data_folder(args)
    index = []
    for relative in files.files_below(folder):
        with open(files.host_path(folder, relative), "rb") as f:
            data = f.read()
        index.append({"path": relative, "size": len(data),
                      "sha256": hashlib.sha256(data).hexdigest()})
    return json.dumps(index, indent=1).encode("utf-8")


def _fixed_info(name, compress_type):
    info = zipfile.ZipInfo(name, FIXED_TIME)
    info.compress_type = compress_type
    info.external_attr = 0o644 << 16
    return info


def _build_apk(context, key, target):
    args = context.args
    base = _android(args, "base.apk")
    digests = {}
    try:
        with zipfile.ZipFile(base) as source, zipfile.ZipFile(target + ".part", "w") as apk:
            entries = [i for i in source.infolist() if not i.is_dir()
                       and i.filename not in (SIGNATURE_ENTRY, INDEX_ENTRY, PLIST_ENTRY)]

            def add(name, data, compress_type=zipfile.ZIP_DEFLATED):
                apk.writestr(_fixed_info(name, compress_type), data)
                digests[name] = hashlib.sha256(data).hexdigest()

            def copy(info):
                add(info.filename, source.read(info), info.compress_type)

            context.work_through(entries, copy)
            add(INDEX_ENTRY, _data_index(args))
            with open(files.host_path(_app_folder(args), "Info.plist"), "rb") as f:
                add(PLIST_ENTRY, f.read())
            signature = {"algorithm": "HMAC-SHA256",
                         "key id": hashlib.sha256(key).hexdigest()[:16],
                         "entries": digests, "signature": sign(key, digests)}
            apk.writestr(_fixed_info(SIGNATURE_ENTRY, zipfile.ZIP_DEFLATED),
                         json.dumps(signature, indent=1, sort_keys=True))
    except zipfile.BadZipFile:
        files.remove_file(target + ".part")
        raise ipa.IpaError("android\\base.apk is not a zip archive: %s" % base)
    return len(digests)


def _apk_stage(tool, context):
    args = context.args
    key = signing_key(args)
    work_apk = _android(args, "work", "Brindlewick.apk")
    entries = _build_apk(context, key, work_apk)
    with open(work_apk + ".part", "ab") as f:
        os.fsync(f.fileno())
    # The two readiness files come last: the APK, then prepare.json with "apk".
    os.replace(work_apk + ".part", _android(args, "Brindlewick.apk"))
    summary = {
        "apk": "Brindlewick.apk",
        "data folder": "Brindlewick",
        "app": context.app.name,
        "version": ipa.REQUIRED_VERSION,
        "lz4": context.lz4.version if context.lz4 else None,
        "entries": entries,
        "ipa": os.path.abspath(args.ipa),
    }
    files.write_atomic(_android(args, "work", "prepare.json"),
                       json.dumps(summary, indent=1, ensure_ascii=False).encode("utf-8"))
    context.reporter.line("Brindlewick.apk is signed with the key in %s."
                          % _android(args, "signing-key.json"))


class AndroidTool(runner.Tool):
    script = "prepare_android.py"
    options = ("--lz4",)
    stages = (
        ("check", runner.check_stage),
        ("extract", extract.extract_stage(_app_folder)),
        ("asset bundles", _asset_bundles_stage),
        ("apk", _apk_stage),
    )

    def check_folder(self, context):
        base = _android(context.args, "base.apk")
        if not os.path.isfile(base):
            raise ipa.IpaError("The Android build needs android\\base.apk, which is missing: %s"
                               % base)

    def journal_path(self, args):
        return _android(args, "work", "journal.json")

    def readiness_files(self, args):
        return [_android(args, "work", "prepare.json"), _android(args, "Brindlewick.apk")]

    def owned_paths(self, args):
        return [_app_folder(args), _data_folder(args),
                _android(args, "work", "Brindlewick.apk.part")]
