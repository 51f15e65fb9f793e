#!/usr/bin/env bash
# Draws the pictures of the informing dialogs: the note about the tray icon, the tip of the day, the
# about box and the two looks offered on the second welcome page. Run by hand; the .bmp files are
# kept in res/bitmaps/.
set -eu
out=$(cd "$(dirname "$0")/../res" && mkdir -p bitmaps && cd bitmaps && pwd)

# 142: a task bar corner with the tray icon and a pointer on it.
convert -size 240x120 gradient:'rgb(236,242,250)-rgb(200,214,236)' \
  -fill 'rgb(52,86,160)' -draw 'rectangle 0,92 239,119' \
  -fill 'rgb(230,234,242)' -draw 'rectangle 150,96 236,116' \
  -fill 'rgb(196,26,30)' -draw 'circle 168,106 168,100' \
  -fill 'rgb(90,182,38)' -draw 'circle 188,106 188,100' \
  -fill black -draw 'polygon 170,84 170,100 174,96 178,104 181,102 177,95 182,95' \
  -fill 'rgb(52,86,160)' -pointsize 20 -annotate +14+40 'Lunavell' \
  -type TrueColor "BMP3:$out/note.bmp"
# 244: a light bulb.
convert -size 48x64 xc:'rgb(236,233,216)' \
  -fill 'rgb(255,230,90)' -stroke 'rgb(150,120,20)' -draw 'circle 24,24 24,6' \
  -fill 'rgb(160,160,160)' -stroke 'rgb(90,90,90)' -draw 'rectangle 17,42 31,56' \
  -type TrueColor "BMP3:$out/tips.bmp"
# 293: the program's picture across the top of the about box.
convert -size 540x176 gradient:'rgb(255,255,255)-rgb(214,236,202)' \
  -fill 'rgb(93,184,43)' -draw 'rectangle 0,168 539,175' \
  -fill 'rgb(196,26,30)' -draw 'circle 70,84 70,40' \
  -fill 'rgb(255,255,255)' -draw 'circle 88,72 88,44' \
  -fill 'rgb(52,86,160)' -pointsize 48 -annotate +140+100 'Lunavell' \
  -fill 'rgb(80,80,80)' -pointsize 16 -annotate +142+130 'A calendar of cycles' \
  -type TrueColor "BMP3:$out/about.bmp"
# 296 and 297: the modern and the classic look of a menu.
look() { # name band item
  convert -size 120x72 xc:white -fill "$2" -draw 'rectangle 0,0 119,14' \
    -fill "$3" -draw 'rectangle 0,15 22,71' -fill "$3" -draw 'rectangle 26,22 112,32' \
    -fill 'rgb(120,120,120)' -draw 'rectangle 28,42 100,44' -draw 'rectangle 28,56 90,58' \
    -type TrueColor "BMP3:$out/$1.bmp"
}
look welcome_modern 'rgb(52,86,160)' 'rgb(200,214,236)'
look welcome_classic 'rgb(10,36,106)' 'rgb(212,208,200)'
