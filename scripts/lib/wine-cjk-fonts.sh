# shellcheck shell=bash
# Wine's default dialog font has no Chinese glyphs and links to Windows' Chinese fonts,
# which a Wine prefix lacks: a free Chinese font (fonts-wqy-zenhei) stands in for them, so
# that the launcher's Chinese texts are drawn rather than shown as boxes.
#
#   bw_wine_cjk_fonts      sets the replacements in the prefix $WINEPREFIX
bw_wine_cjk_fonts() {
  local font
  for font in "PMingLiU" "MingLiU" "Microsoft JhengHei" "SimSun" "NSimSun" "Microsoft YaHei"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$font" /t REG_SZ /d 'WenQuanYi Zen Hei' /f \
      >/dev/null 2>&1 || return 1
  done
}
