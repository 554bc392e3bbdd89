"""Which steps of a preparation are finished, kept on disk so that a stopped run resumes.

A run is identified by its input (the IPA's path, size and time stamp) and its options.
With the same identity the next run skips the finished steps; with another identity, or
after a run that finished completely, it starts over.
"""
import json
import os

from . import files


def ipa_identity(ipa_path, options):
    info = os.stat(ipa_path)
    identity = {"ipa": os.path.abspath(ipa_path), "size": info.st_size,
                "mtime_ns": info.st_mtime_ns}
    identity.update(options)
    return identity


class Journal:
    def __init__(self, path, identity):
        self._path = path
        self._identity = identity
        self._done = []
        self._complete = False

    def load(self):
        """True when an unfinished run with the same identity left steps to resume."""
        try:
            with open(self._path, "rb") as f:
                saved = json.loads(f.read().decode("utf-8"))
        except (OSError, ValueError):
            return False
        if not isinstance(saved, dict) or saved.get("identity") != self._identity:
            return False
        if saved.get("complete"):
            return False
        self._done = [step for step in saved.get("done", []) if isinstance(step, str)]
        return True

    def is_done(self, step):
        return step in self._done

    def done_steps(self):
        return list(self._done)

    def start_over(self):
        self._done = []
        self._complete = False
        self._save()

    def mark_done(self, step):
        if step not in self._done:
            self._done.append(step)
        self._save()

    def mark_complete(self):
        self._complete = True
        self._save()

    def _save(self):
        state = {"identity": self._identity, "done": self._done, "complete": self._complete}
        files.write_atomic(self._path, json.dumps(state, indent=1).encode("utf-8"))
