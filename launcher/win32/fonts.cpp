/*
 * Derives both fonts from one LOGFONTW, filled from the system's message font and changed between
 * the two creations. The heights come from g_app.screenDpi, so that must be set first.
 */
#include "fonts.h"

#include "app_state.h"

namespace {

// The size that includes iPaddedBorderWidth; the older, shorter size is refused by newer systems.
constexpr UINT kNonClientMetricsSize = 504;

void DeleteFontIfAny(HFONT& font) {
  if (font) DeleteObject(font);
  font = nullptr;
}

// Negative, because a negative lfHeight means character height and a positive one cell height. At
// 96 DPI, 9 points give -12.
int PointsToHeight(int points) { return -MulDiv(points, g_app.screenDpi, 72); }

}  // namespace

void CreateLauncherFonts() {
  DeleteFontIfAny(g_app.normalFont);
  DeleteFontIfAny(g_app.titleFont);

  NONCLIENTMETRICSW metrics = {};
  static_assert(sizeof metrics == kNonClientMetricsSize, "NONCLIENTMETRICSW must include iPaddedBorderWidth");
  metrics.cbSize = kNonClientMetricsSize;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &metrics, 0);

  LOGFONTW font = metrics.lfMessageFont;
  font.lfHeight = PointsToHeight(9);
  g_app.normalFont = CreateFontIndirectW(&font);
  // Face and other attributes carry over from the first font; only height and weight change.
  font.lfHeight = PointsToHeight(14);
  font.lfWeight = FW_SEMIBOLD;
  g_app.titleFont = CreateFontIndirectW(&font);
}
