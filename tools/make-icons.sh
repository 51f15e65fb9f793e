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
icon day_plain "#8c8c8c"     # 181: a plain day in the day tables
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


# The navigation pane's views (254 to 257) and the Month page's menu icons (267, 283, 284, 295):
# simple pictures on a transparent ground, drawn at every size the program asks for.
picture() { # name sizes draw-function
  local name=$1 sizes=$2 draw=$3 tmp files=""
  tmp=$(mktemp -d)
  for s in $sizes; do
    $draw "$s" "$tmp/$s.png"
    files="$files $tmp/$s.png"
  done
  convert $files "$out/$name.ico"
  rm -rf "$tmp"
}
month() { # a page of days with a red top band
  local s=$1 u=$(($1 / 16))
  convert -size ${s}x${s} xc:none -fill white -stroke "#404040" -draw "rectangle $u,$((2 * u)) $((s - u - 1)),$((s - u - 1))" \
    -stroke none -fill "#d0303a" -draw "rectangle $u,$((2 * u)) $((s - u - 1)),$((5 * u))" \
    -fill "#7a4fbf" -draw "rectangle $((4 * u)),$((8 * u)) $((6 * u)),$((10 * u))" \
    -fill "#2f9e52" -draw "rectangle $((9 * u)),$((11 * u)) $((11 * u)),$((13 * u))" "$2"
}
halfyear() { # six small pages
  local s=$1 u=$(($1 / 16)) args=""
  for i in 0 1 2; do for j in 0 1; do
    local x=$((u + i * 5 * u)) y=$((2 * u + j * 7 * u))
    args="$args -fill white -stroke '#404040' -draw \"rectangle $x,$y $((x + 4 * u - 1)),$((y + 6 * u - 1))\""
    args="$args -stroke none -fill '#d0303a' -draw \"rectangle $x,$y $((x + 4 * u - 1)),$((y + u))\""
  done; done
  eval convert -size ${s}x${s} xc:none $args "$2"
}
daybyday() { # a table of rows
  local s=$1 u=$(($1 / 16)) args=""
  for r in 0 1 2 3 4; do
    local y=$((2 * u + r * 2 * u + r * u / 2))
    args="$args -fill '#7a4fbf' -draw \"rectangle $u,$y $((4 * u)),$((y + 2 * u - 1))\""
    args="$args -fill '#c8c8e8' -draw \"rectangle $((5 * u)),$y $((s - u - 1)),$((y + 2 * u - 1))\""
  done
  eval convert -size ${s}x${s} xc:none $args "$2"
}
chart() { # bars over an axis
  local s=$1 u=$(($1 / 16))
  convert -size ${s}x${s} xc:none -fill "#404040" -draw "rectangle $u,$((s - 2 * u)) $((s - u - 1)),$((s - u - 1))" \
    -fill "#d0303a" -draw "rectangle $((3 * u)),$((8 * u)) $((5 * u)),$((s - 2 * u))" \
    -fill "#2f9e52" -draw "rectangle $((7 * u)),$((4 * u)) $((9 * u)),$((s - 2 * u))" \
    -fill "#7a4fbf" -draw "rectangle $((11 * u)),$((10 * u)) $((13 * u)),$((s - 2 * u))" "$2"
}
edit() { # a pencil
  convert -size ${1}x${1} xc:none -stroke "#e08a2e" -strokewidth $(($1 / 6)) -draw "line 3,$(($1 - 4)) $(($1 - 4)),3" \
    -stroke "#404040" -strokewidth 1 -draw "line 2,$(($1 - 2)) 4,$(($1 - 4))" "$2"
}
previous() { # a left arrow
  convert -size ${1}x${1} xc:none -fill "#2a5db0" -draw "polygon 2,$(($1 / 2)) $(($1 - 4)),2 $(($1 - 4)),$(($1 - 3))" "$2"
}
next() { # a right arrow
  convert -size ${1}x${1} xc:none -fill "#2a5db0" -draw "polygon $(($1 - 3)),$(($1 / 2)) 3,2 3,$(($1 - 3))" "$2"
}
printer() { # a printer with its sheet
  local s=$1
  convert -size ${s}x${s} xc:none -fill white -stroke "#404040" -draw "rectangle 4,1 $((s - 5)),7" \
    -fill "#909090" -draw "rectangle 1,6 $((s - 2)),$((s - 5))" -fill white -draw "rectangle 4,$((s - 6)) $((s - 5)),$((s - 2))" "$2"
}
picture view_month "16 32 48" month          # 254
picture view_halfyear "16 32 48" halfyear    # 255
picture view_daybyday "16 32 48" daybyday    # 256
picture view_chart "16 32 48" chart          # 257
picture menu_edit "16" edit                  # 267
picture menu_previous "16" previous          # 283
picture menu_next "16" next                  # 284
picture menu_print "16" printer              # 295

glyph_icon() { # name disc-colour glyph [sizes]
  local name=$1 colour=$2 glyph=$3 sizes=${4:-16 32 48} tmp files=""
  tmp=$(mktemp -d)
  for s in $sizes; do
    local r=$((s / 2 - 1)) c=$((s / 2))
    convert -size ${s}x${s} xc:none -fill "$colour" -draw "circle $c,$c $c,$((c - r))" \
      -fill white -font DejaVu-Sans-Bold -pointsize $((s * 5 / 8)) -gravity center -annotate +0+0 "$glyph" \
      "$tmp/$s.png"
    files="$files $tmp/$s.png"
  done
  convert $files "$out/$name.ico"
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

# The toolbar's button images (also beside the menu items), in both button sizes.
tb="16 24 32"
glyph_icon cal_select "#7a4fbf" "C" "$tb"     # 259
glyph_icon cal_new "#2f9e52" "+" "$tb"        # 261
glyph_icon cal_update "#2f6fd0" "U" "$tb"     # 262
glyph_icon cal_delete "#d0303a" "x" "$tb"     # 263
glyph_icon cal_save "#2f6fd0" "S" "$tb"       # 264
glyph_icon cal_print "#404040" "P" "$tb"      # 265
glyph_icon cal_duplicate "#7a4fbf" "2" "$tb"  # 266
glyph_icon theme_select "#e08a2e" "T" "$tb"   # 270
glyph_icon childbirth "#d05090" "B" "$tb"     # 272
glyph_icon password "#404040" "*" "$tb"       # 273
glyph_icon reminder "#e0a020" "R" "$tb"       # 274
glyph_icon theme_edit "#e08a2e" "E" "$tb"     # 275
glyph_icon gender "#2f6fd0" "G" "$tb"         # 276
glyph_icon calculator "#2f9e52" "=" "$tb"     # 277
glyph_icon options "#606060" "O" "$tb"        # 278
glyph_icon help_contents "#2f6fd0" "?" "$tb"  # 279
glyph_icon feedback "#7a4fbf" "@" "$tb"       # 280
glyph_icon website "#2f9e52" "W" "$tb"        # 281
# The toolbar resources' own strips (128 large, 129 small): button face only, the bar draws the icons.
convert -size 480x24 xc:"#d4d0c8" -type TrueColor BMP3:"$out/toolbar_large.bmp"
convert -size 320x16 xc:"#d4d0c8" -type TrueColor BMP3:"$out/toolbar_small.bmp"
# The menus' own item icons.
glyph_icon hide_window "#606060" "_"          # 285
glyph_icon tip_of_day "#e0a020" "i"           # 286
glyph_icon quick_intro "#2f9e52" "Q"          # 287
glyph_icon forum "#2f6fd0" "F"                # 288
# The password prompt's header, the reminder sound's play and stop buttons.
glyph_icon password_prompt "#7a4fbf" "*"       # 226
glyph_icon sound_play "#2f9e52" ">" "16"       # 184
glyph_icon sound_stop "#d0303a" "x" "16"       # 185
# The tray mini calendar's buttons: its menu, opening the main window, closing.
glyph_icon traycal_menu "#606060" "=" "16"     # 204
glyph_icon traycal_open "#2f6fd0" "^" "16"     # 205
glyph_icon traycal_close "#d0303a" "x" "16"    # 206
# The Select Columns dialog's header.
glyph_icon columns "#7a4fbf" "||"              # 290
