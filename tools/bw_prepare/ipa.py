"""Reading the user's IPA: a zip holding Payload/<name>.app/ with its Info.plist."""
import os
import plistlib
import posixpath
import zipfile

REQUIRED_VERSION = "2.3.1"


class IpaError(Exception):
    """A problem with the user's file, told in words the user can act on."""


class App:
    def __init__(self, zip_path, prefix, plist):
        self.zip_path = zip_path
        self.prefix = prefix            # "Payload/<name>.app/"
        self.name = prefix[len("Payload/"):-1]
        self.plist = plist

    @property
    def executable(self):
        value = self.plist.get("CFBundleExecutable")
        return value if isinstance(value, str) else None

    def icon_names(self):
        """Icon base names named in the Info.plist, most specific first."""
        names = []
        icons = self.plist.get("CFBundleIcons")
        if isinstance(icons, dict):
            primary = icons.get("CFBundlePrimaryIcon")
            if isinstance(primary, dict):
                names += [n for n in primary.get("CFBundleIconFiles", []) if isinstance(n, str)]
        names += [n for n in self.plist.get("CFBundleIconFiles", []) if isinstance(n, str)]
        return names


def _app_prefixes(names):
    prefixes = set()
    for name in names:
        parts = name.split("/")
        if len(parts) >= 3 and parts[0] == "Payload" and parts[1].endswith(".app") and parts[1] != ".app":
            prefixes.add("Payload/%s/" % parts[1])
    return sorted(prefixes)


def open_app(ipa_path):
    """Checks the IPA and returns its App; raises IpaError."""
    if not os.path.isfile(ipa_path):
        raise IpaError("The IPA file was not found: %s" % ipa_path)
    try:
        with zipfile.ZipFile(ipa_path) as archive:
            names = archive.namelist()
            apps = [p for p in _app_prefixes(names) if p + "Info.plist" in names]
            if not apps:
                raise IpaError("No app in this IPA: Payload/<name>.app/Info.plist is missing.")
            if len(apps) > 1:
                raise IpaError("This IPA holds more than one app: %s" % ", ".join(apps))
            try:
                plist = plistlib.loads(archive.read(apps[0] + "Info.plist"))
            except (plistlib.InvalidFileException, ValueError, zipfile.BadZipFile) as e:
                raise IpaError("The app's Info.plist cannot be read: %s" % e)
    except zipfile.BadZipFile:
        raise IpaError("This file is not an IPA (not a zip archive): %s" % ipa_path)
    if not isinstance(plist, dict):
        raise IpaError("The app's Info.plist cannot be read: not a dictionary.")
    version = plist.get("CFBundleShortVersionString")
    if version != REQUIRED_VERSION:
        raise IpaError("This IPA is version %s; version %s is needed."
                       % (version if isinstance(version, str) else "unknown", REQUIRED_VERSION))
    return App(ipa_path, apps[0], plist)


def app_files(app, archive):
    """(relative path, ZipInfo) of every file of the app, in archive order."""
    files = []
    for info in archive.infolist():
        if info.is_dir() or not info.filename.startswith(app.prefix):
            continue
        relative = info.filename[len(app.prefix):]
        files.append((safe_relative_path(relative), info))
    return files


def safe_relative_path(relative):
    """The path inside the app, refused when it could point outside the output folder."""
    normal = posixpath.normpath(relative.replace("\\", "/"))
    parts = normal.split("/")
    if (relative.startswith(("/", "\\")) or normal.startswith("../") or normal == ".."
            or any(part in ("", ".", "..") or ":" in part for part in parts)):
        raise IpaError("The IPA holds an unsafe file name: %s" % relative)
    return normal
