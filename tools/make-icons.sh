#!/usr/bin/env bash
# Builds the program's icons and toolbar strips from the Tango icon theme (public domain, Debian's
# tango-icon-theme) and from our own drawings in tools/art/. Every icon holds 16, 24, 32 and 48 pixel
# images with alpha; the small Tango sizes are its hand-tuned pictures, 48 is drawn from its SVG.
# Needs tango-icon-theme, librsvg2-bin, icoutils and ImageMagick. Run by hand; the output is kept in
# res/icons/ and res/ARTWORK.md says where each picture comes from.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
art=$here/art
out=$(cd "$here/../res/icons" && pwd)
tango=/usr/share/icons/Tango
sizes="16 24 32 48"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

tango_png() { # name size file: the theme's own picture of that size, else drawn from its SVG
  local png
  png=$(ls "$tango"/${2}x${2}/*/"$1".png 2>/dev/null | head -n 1 || true)
  if [ -n "$png" ]; then
    cp "$png" "$3"
  else
    rsvg-convert -w "$2" -h "$2" "$(ls "$tango"/scalable/*/"$1".svg | head -n 1)" -o "$3"
  fi
}
art_png() { # svg size file
  rsvg-convert -w "$2" -h "$2" "$1" -o "$3"
}
picture_png() { # source size file; source is tango:NAME or a path to an SVG of ours
  case $1 in
    tango:*) tango_png "${1#tango:}" "$2" "$3" ;;
    *) art_png "$1" "$2" "$3" ;;
  esac
}
ico() { # file.ico png...
  icotool -c -o "$out/$1" "${@:2}"
}
icon() { # file.ico source: one picture at every size
  local files=""
  for s in $sizes; do
    picture_png "$2" "$s" "$tmp/$s.png"
    files="$files $tmp/$s.png"
  done
  ico "$1" $files
}
badged() { # file.ico base-source badge-source: a small badge in the lower right corner of the base
  local files=""
  for s in $sizes; do
    local b=$(((s * 5 + 4) / 8))
    picture_png "$2" "$s" "$tmp/base.png"
    picture_png "$3" "$b" "$tmp/badge.png"
    convert "$tmp/base.png" "$tmp/badge.png" -gravity southeast -composite "PNG32:$tmp/$s.png"
    files="$files $tmp/$s.png"
  done
  ico "$1" $files
}
moon() { # file.ico light colour dark: the program's crescent on a disc of that colour
  sed -e "s/LIGHT/$2/; s/\"COLOUR\"/\"$3\"/; s/\"DARK\"/\"$4\"/" "$art/moon-disc.svg" >"$tmp/${1%.ico}.svg"
  icon "$1" "$tmp/${1%.ico}.svg"
}
vga_moon() { # file.ico colour: the crescent for old systems, 16 colours and a plain mask
  local files=""
  sed -e "s/LIGHT/$2/; s/\"COLOUR\"/\"$2\"/; s/\"DARK\"/\"$2\"/" "$art/moon-disc.svg" >"$tmp/moon.svg"
  for s in $sizes; do
    art_png "$tmp/moon.svg" "$s" "$tmp/full.png"
    # Pixels at least half covered are kept; the colours are mapped onto the 16 VGA colours.
    convert "$tmp/full.png" -alpha off +dither -remap "$tmp/vga.gif" \
      \( "$tmp/full.png" -alpha extract -threshold 50% \) -alpha off -compose CopyOpacity -composite \
      "PNG32:$tmp/$s.png"
    files="$files $tmp/$s.png"
  done
  icotool -c -b 4 -o "$out/$1" $files
}
convert -size 16x1 xc:black xc:maroon xc:green xc:olive xc:navy xc:purple xc:teal xc:silver \
  xc:gray xc:red xc:lime xc:yellow xc:blue xc:fuchsia xc:aqua xc:white +append "$tmp/vga.gif"

# The program and the tray states: ordinary violet, the day before menstruation blue, menstruation
# red, ovulation green (the colours the options name); a plain day of the day tables grey.
moon lunavell.ico "#ad7fa8" "#75507b" "#5c3566"      # 128
moon tray_premens.ico "#729fcf" "#3465a4" "#204a87"  # 145
moon tray_mens.ico "#ef2929" "#cc0000" "#a40000"     # 144
moon tray_ovul.ico "#8ae234" "#4e9a06" "#2f6a02"     # 151
moon day_plain.ico "#d3d7cf" "#888a85" "#555753"     # 181
vga_moon day_plain_vga.ico gray                      # 190
vga_moon day_mens_vga.ico red                        # 189
vga_moon day_ovul_vga.ico green                      # 188
badged zelvo.ico tango:x-office-presentation "$tmp/lunavell.svg" # Zelvo's own 128

# The new-calendar wizard and the calendar update.
icon wiz_mens.ico "$art/drop.svg"                    # 139: menstruation length
icon wiz_cycle.ico tango:view-refresh                # 140: cycle length
icon wiz_luteal.ico "$art/ovum.svg"                  # 150: luteal phase
icon warning.ico tango:dialog-warning                # 229: a name that cannot be used
icon pregnancy_period.ico tango:appointment          # 164: the childbirth dialog's period
icon sound_play.ico "$art/play.svg"                  # 184
icon sound_stop.ico "$art/stop.svg"                  # 185
icon traycal_menu.ico tango:format-justify-fill      # 204
icon traycal_open.ico tango:view-fullscreen          # 205
icon traycal_close.ico tango:process-stop            # 206
icon password_prompt.ico tango:system-lock-screen    # 226
icon help.ico tango:help-browser                     # 258: every dialog's help corner

# The navigation pane's views, also in the menus.
icon view_month.ico tango:office-calendar            # 254
icon view_halfyear.ico "$art/halfyear.svg"           # 255
icon view_daybyday.ico "$art/daybyday.svg"           # 256
icon view_chart.ico tango:utilities-system-monitor   # 257

# The toolbar's button images, also beside the menu items and in the dialog headers.
icon cal_select.ico tango:x-office-calendar                       # 259
badged cal_new.ico tango:x-office-calendar tango:list-add         # 261
badged cal_update.ico tango:x-office-calendar "$art/pencil.svg"   # 262
icon cal_delete.ico tango:edit-delete                             # 263
icon cal_save.ico tango:document-save                             # 264
icon cal_print.ico tango:document-print                           # 265
icon cal_duplicate.ico tango:edit-copy                            # 266
icon menu_edit.ico tango:accessories-text-editor                  # 267
icon theme_select.ico "$art/palette.svg"                          # 270
icon stats.ico "$art/bars.svg"                                    # 271
badged childbirth.ico tango:x-office-calendar tango:emblem-favorite # 272
icon password.ico tango:system-lock-screen                        # 273
icon reminder.ico "$art/bell.svg"                                 # 274
badged theme_edit.ico "$art/palette.svg" "$art/pencil.svg"        # 275
icon gender.ico "$art/gender.svg"                                 # 276
icon calculator.ico tango:accessories-calculator                  # 277
icon options.ico tango:preferences-system                         # 278
icon help_contents.ico tango:help-browser                         # 279
icon feedback.ico tango:mail-message-new                          # 280
icon website.ico tango:internet-web-browser                       # 281
icon menu_previous.ico tango:go-previous                          # 283
icon menu_next.ico tango:go-next                                  # 284
icon hide_window.ico tango:go-bottom                              # 285
icon tip_of_day.ico tango:dialog-information                      # 286
icon quick_intro.ico tango:x-office-presentation                  # 287
icon forum.ico tango:internet-group-chat                          # 288
icon columns.ico tango:x-office-spreadsheet                       # 290
badged theme_save.ico "$art/palette.svg" tango:document-save      # 292
icon menu_save_as.ico tango:document-save-as                      # 294
icon menu_print.ico tango:document-print                          # 295

# 147: the wizard's side picture, a crescent over a violet gradient (24-bit BMP).
convert -size 120x240 gradient:"#7a4fbf"-"#e8e0f4" \
  -fill white -draw "circle 60,80 60,40" -fill "#9b78cf" -draw "circle 76,70 76,36" \
  -type TrueColor BMP3:"$out/wizard_side.bmp"

# The toolbar resources' own strips (128 large, 129 small), used where the bar is not custom drawn:
# the button images in button order on the grey that the system maps to the button face.
strip() { # file.bmp size
  local files=""
  for f in cal_select cal_new cal_update cal_delete cal_save cal_print cal_duplicate menu_edit \
    theme_select stats childbirth password reminder theme_edit gender calculator options \
    help_contents feedback website; do
    icotool -x -w "$2" -o "$tmp/$f-$2.png" "$out/$f.ico"
    files="$files $tmp/$f-$2.png"
  done
  convert $files -background "rgb(192,192,192)" +append -alpha remove -alpha off -type TrueColor "BMP3:$out/$1"
}
strip toolbar_small.bmp 16
strip toolbar_large.bmp 24
