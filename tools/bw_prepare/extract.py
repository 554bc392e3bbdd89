"""The extract stage: the app's files out of the IPA into a work folder.

Each file is written through a temporary name, so one that is present is complete; a
resumed run skips those and extracts the rest.
"""
import os
import zipfile

from . import files, ipa


def extract_stage(folder_of):
    """The stage function for an app folder given by folder_of(args)."""
    def run_stage(tool, context):
        folder = folder_of(context.args)
        with zipfile.ZipFile(context.args.ipa) as archive:
            entries = ipa.app_files(context.app, archive)

            def extract_one(entry):
                relative, info = entry
                target = files.host_path(folder, relative)
                if os.path.isfile(target) and os.path.getsize(target) == info.file_size:
                    return
                with archive.open(info) as source:
                    files.copy_atomic(source, target)

            context.work_through(entries, extract_one)
        context.reporter.line("%d files extracted." % len(entries))
    return run_stage


def data_files(folder):
    """The app's game data: the files below Data/, as paths relative to the app."""
    return [p for p in files.files_below(folder)
            if p.startswith("Data/") and not p.endswith(".part")]
