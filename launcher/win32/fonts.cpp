#include "fonts.h"

#include "launcher_shell.h"

namespace {

// The size that includes iPaddedBorderWidth; the older, shorter size is refused by newer systems.
constexpr UINT kNonClientMetricsSize = 504;

void DeleteFontIfAny(void*& font) {
  if (font) DeleteObject(static_cast<HFONT>(font));
  font = nullptr;
}

int PointsToHeight(int points) { return -MulDiv(points, g_launcher.screenDpi, 72); }

}  // namespace

void CreateLauncherFonts() {
  DeleteFontIfAny(g_launcher.normalFont);
  DeleteFontIfAny(g_launcher.titleFont);

  NONCLIENTMETRICSW metrics = {};
  static_assert(sizeof metrics == kNonClientMetricsSize, "NONCLIENTMETRICSW must include iPaddedBorderWidth");
  metrics.cbSize = kNonClientMetricsSize;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &metrics, 0);

  LOGFONTW font = metrics.lfMessageFont;
  font.lfHeight = PointsToHeight(9);
  g_launcher.normalFont = CreateFontIndirectW(&font);
  font.lfHeight = PointsToHeight(14);
  font.lfWeight = FW_SEMIBOLD;
  g_launcher.titleFont = CreateFontIndirectW(&font);
}
