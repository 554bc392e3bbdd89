"""Complete runs of both tools: the protocol lines, the readiness files and the products."""
import hashlib
import hmac
import json
import os
import zipfile

from tool_harness import (NATIVE_LIB, ToolTestCase, android_build_ready, game_data_ready,
                          library_options, needs_native, run_tool)
from bw_prepare import android, pack, png
from bw_prepare.codec import Lz4

WINDOWS_STAGES = ["check", "extract", "player data", "asset bundles", "image", "icon"]
ANDROID_STAGES = ["check", "extract", "asset bundles", "apk"]

# The white block among black ones of "spot": its red channel by rows, as the decoder
# blends neighbouring blocks with wrap-around.
SPOT_RED = [
    [64, 96, 128, 96, 64, 32, 0, 32],
    [96, 143, 191, 143, 96, 48, 0, 48],
    [128, 191, 255, 191, 128, 64, 0, 64],
    [96, 143, 191, 143, 96, 48, 0, 48],
    [64, 96, 128, 96, 64, 32, 0, 32],
    [32, 48, 64, 48, 32, 16, 0, 16],
    [0, 0, 0, 0, 0, 0, 0, 0],
    [32, 48, 64, 48, 32, 16, 0, 16],
]


def read(path):
    with open(path, "rb") as f:
        return f.read()


class WindowsRunTest(ToolTestCase):
    def bw(self, *parts):
        return os.path.join(self.launcher, "Brindlewick_Data", "bw", *parts)

    def app_file(self, relative):
        with zipfile.ZipFile(self.ipa) as archive:
            return archive.read("Payload/Brindlewick.app/" + relative)

    @needs_native
    def test_full_run_with_the_library(self):
        run = run_tool("win", self.ipa, self.launcher, library_options("win"))
        self.assertProtocol(run, WINDOWS_STAGES)
        self.assertTrue(game_data_ready(self.launcher))
        self.assertIn("LZ4 1.10.0 from %s." % NATIVE_LIB, run.lines)

        lz4 = Lz4(NATIVE_LIB)
        image = read(self.bw("image.bin"))
        self.assertEqual(pack.unpack(image, lz4), self.app_file("Brindlewick"))
        self.assertLess(len(image), len(self.app_file("Brindlewick")))
        for name in ("level0", "resources.assets", "Raw/intro.bundle"):
            packed = read(self.bw("data", "Data", *(name + ".bwpk").split("/")))
            self.assertEqual(pack.unpack(packed, lz4), self.app_file("Data/" + name), name)
        self.assertEqual(read(self.bw("icon.png")), self.app_file("AppIcon60x60@2x.png"))

    @needs_native
    def test_decoded_textures_have_the_known_colours(self):
        run_tool("win", self.ipa, self.launcher, library_options("win"))
        textures = self.bw("textures", "Data", "Textures")
        width, height, rgba = png.decode(read(os.path.join(textures, "red.png")))
        self.assertEqual((width, height), (8, 8))
        self.assertEqual(rgba, bytes((255, 0, 0, 255)) * 64)

        width, height, rgba = png.decode(read(os.path.join(textures, "spot.png")))
        self.assertEqual([[rgba[4 * (8 * y + x)] for x in range(8)] for y in range(8)], SPOT_RED)
        self.assertEqual(set(rgba[3::4]), {255})

        # One colour per block row, away from the rows that blend two blocks.
        width, height, rgba = png.decode(read(os.path.join(textures, "stripes.png")))
        self.assertEqual((width, height), (32, 16))
        self.assertEqual(tuple(rgba[4 * (32 * 6 + 3):4 * (32 * 6 + 3) + 4]), (0, 255, 0, 255))
        self.assertEqual(sorted(os.listdir(textures)),
                         ["banner.png", "red.png", "spot.png", "stripes.png"])

    def test_run_without_the_library_stores_and_keeps_textures(self):
        run = run_tool("win", self.ipa, self.launcher, [])
        self.assertProtocol(run, WINDOWS_STAGES)
        self.assertTrue(game_data_ready(self.launcher))
        self.assertIn("No LZ4 library given: data blocks are stored uncompressed.", run.lines)
        self.assertIn("No PVRTC library given: textures are kept undecoded.", run.lines)
        self.assertEqual(pack.unpack(read(self.bw("image.bin"))), self.app_file("Brindlewick"))
        kept = self.bw("textures", "Data", "Textures", "red.pvr4")
        self.assertEqual(read(kept), self.app_file("Data/Textures/red.pvr4"))

    def test_summary_names_the_icon_first(self):
        run_tool("win", self.ipa, self.launcher, [])
        summary = read(self.bw("prepare.json"))
        self.assertLess(summary.index(b'"icon"'), 4095)
        self.assertEqual(json.loads(summary)["icon"], "icon.png")

    def test_prepare_again_starts_over(self):
        self.assertEqual(run_tool("win", self.ipa, self.launcher, []).code, 0)
        again = run_tool("win", self.ipa, self.launcher, [])
        self.assertProtocol(again, WINDOWS_STAGES)
        self.assertNotIn("Already done.", again.lines)
        self.assertTrue(game_data_ready(self.launcher))


class AndroidRunTest(ToolTestCase):
    def android(self, *parts):
        return os.path.join(self.launcher, "android", *parts)

    def check_signature(self, apk_path):
        with open(self.android("signing-key.json"), "rb") as f:
            key = bytes.fromhex(json.loads(f.read())["key"])
        with zipfile.ZipFile(apk_path) as apk:
            signature = json.loads(apk.read(android.SIGNATURE_ENTRY))
            digests = {info.filename: hashlib.sha256(apk.read(info)).hexdigest()
                       for info in apk.infolist() if info.filename != android.SIGNATURE_ENTRY}
        self.assertEqual(signature["entries"], digests)
        self.assertTrue(hmac.compare_digest(signature["signature"], android.sign(key, digests)))
        return signature

    def test_full_run(self):
        options = library_options("android") if NATIVE_LIB else []
        run = run_tool("android", self.ipa, self.launcher, options)
        self.assertProtocol(run, ANDROID_STAGES)
        self.assertTrue(android_build_ready(self.launcher))
        self.assertTrue(os.path.isdir(self.android("Brindlewick")))
        with zipfile.ZipFile(self.android("Brindlewick.apk")) as apk, \
                zipfile.ZipFile(self.android("base.apk")) as base:
            names = apk.namelist()
            for name in base.namelist():
                self.assertEqual(apk.read(name), base.read(name), name)
            index = json.loads(apk.read(android.INDEX_ENTRY))
        self.assertIn("Data/Textures/red.pvr4.bwpk", [entry["path"] for entry in index])
        self.assertIn(android.SIGNATURE_ENTRY, names)
        self.check_signature(self.android("Brindlewick.apk"))

    def test_the_signing_key_is_made_once_and_reused(self):
        run_tool("android", self.ipa, self.launcher, [])
        key_file = read(self.android("signing-key.json"))
        first = self.check_signature(self.android("Brindlewick.apk"))
        self.assertEqual(run_tool("android", self.ipa, self.launcher, []).code, 0)
        self.assertEqual(read(self.android("signing-key.json")), key_file)
        self.assertEqual(self.check_signature(self.android("Brindlewick.apk"))["key id"],
                         first["key id"])

    def test_a_damaged_key_file_is_not_replaced(self):
        with open(self.android("signing-key.json"), "wb") as f:
            f.write(b"not json")
        run = run_tool("android", self.ipa, self.launcher, [])
        self.assertNotEqual(run.code, 0)
        self.assertEqual(len(run.errors()), 1)
        self.assertIn("signing key", run.errors()[0])
        self.assertEqual(read(self.android("signing-key.json")), b"not json")
        self.assertFalse(android_build_ready(self.launcher))

    def test_without_base_apk(self):
        os.remove(self.android("base.apk"))
        run = run_tool("android", self.ipa, self.launcher, [])
        self.assertNotEqual(run.code, 0)
        self.assertEqual(len(run.errors()), 1)
        self.assertIn("base.apk", run.errors()[0])
        self.assertFalse(os.path.exists(self.android("Brindlewick.apk")))
