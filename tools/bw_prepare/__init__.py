"""Shared parts of the two preparation tools (prepare_win.py, prepare_android.py)."""
