// Whether a path names the same file wherever it is read from. Full: a drive with its root
// ("C:\x", "C:/x") or two leading separators (a share "\\server\share", or "\\?\...",
// "\\.\..."). Anything else is read against a current folder: the process's ("x", "..\x"),
// its drive's root ("\x") or the current folder of a drive ("C:x", "C:").
#pragma once

bool IsFullPath(const wchar_t* path);
