#!/usr/bin/env bash
# Draws the program's icons with ImageMagick: a crescent on a coloured disc.
# The tray icons show the kind of today by their colour; the dialogs' help
# corner shows a question mark (font DejaVu Sans Bold, Debian's fonts-dejavu-core).
# Run by hand; the .ico files are kept in res/icons/.
set -eu
out=$(cd "$(dirname "$0")/../res/icons" && pwd)
icon() { # name disc-colour
  local name=$1 colour=$2 tmp
  tmp=$(mktemp -d)
  for s in 16 32 48; do
    local r=$((s / 2 - 1)) c=$((s / 2))
    convert -size ${s}x${s} xc:none -fill "$colour" -draw "circle $c,$c $c,$((c - r))" \
      -fill white -draw "circle $((c - s / 8)),$((c - s / 10)) $((c - s / 8)),$((c - s / 10 - r * 6 / 10))" \
      -fill "$colour" -draw "circle $((c + s / 10)),$((c - s / 6)) $((c + s / 10)),$((c - s / 6 - r * 5 / 10))" \
      "$tmp/$s.png"
  done
  convert "$tmp/16.png" "$tmp/32.png" "$tmp/48.png" "$out/$name.ico"
  rm -rf "$tmp"
}
icon lunavell "#7a4fbf"       # 128: the program; ordinary day in the tray
icon tray_premens "#e08a2e"   # 145: the day before menstruation
icon tray_mens "#d0303a"      # 144: a menstruation day
icon tray_ovul "#2f9e52"      # 151: an ovulation day
help_icon() { # name disc-colour
  local name=$1 colour=$2 tmp
  tmp=$(mktemp -d)
  for s in 16 24 32 48; do
    local r=$((s / 2 - 1)) c=$((s / 2))
    convert -size ${s}x${s} xc:none -fill "$colour" -draw "circle $c,$c $c,$((c - r))" \
      -fill white -font DejaVu-Sans-Bold -pointsize $((s * 3 / 4)) -gravity center -annotate +0+0 "?" \
      "$tmp/$s.png"
  done
  convert "$tmp/16.png" "$tmp/24.png" "$tmp/32.png" "$tmp/48.png" "$out/$name.ico"
  rm -rf "$tmp"
}
help_icon help "#2f6fd0"      # 258: the help corner of the dialogs
glyph_icon() { # name disc-colour glyph
  local name=$1 colour=$2 glyph=$3 tmp
  tmp=$(mktemp -d)
  for s in 16 32 48; do
    local r=$((s / 2 - 1)) c=$((s / 2))
    convert -size ${s}x${s} xc:none -fill "$colour" -draw "circle $c,$c $c,$((c - r))" \
      -fill white -font DejaVu-Sans-Bold -pointsize $((s * 5 / 8)) -gravity center -annotate +0+0 "$glyph" \
      "$tmp/$s.png"
  done
  convert "$tmp/16.png" "$tmp/32.png" "$tmp/48.png" "$out/$name.ico"
  rm -rf "$tmp"
}
glyph_icon warning "#e0a020" "!"     # 229: the wizard's name warning
glyph_icon wiz_cycle "#7a4fbf" "C"   # 140: the cycle length step
glyph_icon wiz_mens "#d0303a" "M"    # 139: the menstruation length step
glyph_icon wiz_luteal "#2f9e52" "O"  # 150: the luteal phase step
glyph_icon stats "#2f6fd0" "%"       # 271: the statistics dialog's header
# 147: the wizard's side picture, a crescent over a violet gradient (24-bit BMP).
convert -size 120x240 gradient:"#7a4fbf"-"#e8e0f4" \
  -fill white -draw "circle 60,80 60,40" -fill "#9b78cf" -draw "circle 76,70 76,36" \
  -type TrueColor BMP3:"$out/wizard_side.bmp"
