"""The players' note asks for Python 3.6 or newer: the tools' code must run there. Their
syntax must parse as 3.6's, and every module they import must be one that 3.6's standard
library has (secrets, the newest of them, came with 3.6)."""
import ast
import os
import unittest

from tool_harness import TOOLS

LOWEST = (3, 6)
# The standard library modules the tools use, all in Python 3.6; a new one is checked
# against 3.6's library before it is added here.
MODULES_IN_LOWEST = {"ctypes", "hashlib", "hmac", "json", "os", "plistlib", "posixpath", "secrets",
                     "shutil", "struct", "sys", "time", "traceback", "zipfile", "zlib"}


def tool_sources():
    for folder, _, names in os.walk(TOOLS):
        for name in sorted(names):
            if name.endswith(".py"):
                yield os.path.join(folder, name)


class PythonVersionTest(unittest.TestCase):
    def test_the_tools_parse_and_import_as_the_lowest_python(self):
        sources = list(tool_sources())
        self.assertGreater(len(sources), 2)
        for path in sources:
            with open(path, encoding="utf-8") as f:
                tree = ast.parse(f.read(), path, feature_version=LOWEST)
            for node in ast.walk(tree):
                names = []
                if isinstance(node, ast.Import):
                    names = [alias.name for alias in node.names]
                elif isinstance(node, ast.ImportFrom) and node.level == 0 and node.module != "bw_prepare":
                    names = [node.module]
                for name in names:
                    self.assertIn(name.split(".")[0], MODULES_IN_LOWEST, "%s imports %s" % (path, name))


if __name__ == "__main__":
    unittest.main()
