"""Crash-safe file writing: a file appears under its name complete or not at all."""
import os
import shutil


def write_atomic(path, data):
    """Writes bytes to a temporary file beside path, then renames it over path."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    temporary = path + ".part"
    with open(temporary, "wb") as f:
        f.write(data)
        f.flush()
        os.fsync(f.fileno())
    os.replace(temporary, path)


def remove_file(path):
    try:
        os.remove(path)
    except FileNotFoundError:
        pass


def remove_tree(path):
    if os.path.isdir(path):
        shutil.rmtree(path)
    else:
        remove_file(path)


def files_below(folder):
    """Every file below folder as a sorted list of paths relative to it, with '/'."""
    found = []
    for parent, folders, names in os.walk(folder):
        folders.sort()
        for name in names:
            full = os.path.join(parent, name)
            found.append(os.path.relpath(full, folder).replace(os.sep, "/"))
    return sorted(found)


def host_path(folder, relative):
    """folder joined with a '/'-separated relative path."""
    return os.path.join(folder, *relative.split("/"))


def copy_atomic(source, path, chunk=1 << 20):
    """Copies a readable binary stream to path through a temporary file."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    temporary = path + ".part"
    with open(temporary, "wb") as f:
        while True:
            data = source.read(chunk)
            if not data:
                break
            f.write(data)
        f.flush()
        os.fsync(f.fileno())
    os.replace(temporary, path)
