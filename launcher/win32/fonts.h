// The launcher's two fonts, made from the system's message font at the screen's DPI.
#pragma once

// Deletes fonts made before, then creates normalFont (9 pt) and titleFont (14 pt semibold).
void CreateLauncherFonts();
