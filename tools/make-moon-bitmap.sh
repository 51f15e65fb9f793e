#!/usr/bin/env bash
# Draws the strip of moon pictures of the childbirth tool: 24 phases of 20 x 20 pixels, side by side,
# the first a moon just past full, each following one 1/24 of the lunar cycle later (the lit side as
# seen from the northern hemisphere). Magenta is the mask colour. Run by hand; the .bmp is kept in
# res/bitmaps/.
set -eu
out=$(cd "$(dirname "$0")/../res" && mkdir -p bitmaps && cd bitmaps && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tiles=()
for n in $(seq 0 23); do
  # The middle of the picture's part of the cycle, as an angle from new moon.
  phi=$(awk -v n="$n" 'BEGIN { printf "%.6f", 2 * 3.14159265358979 * ((n + 0.5) / 24 + 0.5) }')
  # xx, yy from -1 to 1 over the disk; kt places the terminator; lit: 1, dark: 0.5, outside: 0.
  fx="xx=(i-9.5)/9.2; yy=(j-9.5)/9.2; ww=sqrt(max(0,1-yy*yy)); kt=cos($phi);
      lt=sin($phi)>=0 ? (xx>kt*ww) : (xx<-kt*ww);
      xx*xx+yy*yy<=1 ? (lt ? 1 : 0.5) : 0"
  convert -size 20x20 xc:black -fx "$fx" "$work/level$n.png"
  # Levels to colours: 0 mask, 0.5 the dark side, 1 the lit side.
  convert "$work/level$n.png" \
    \( -size 1x3 xc:"rgb(255,0,255)" -fill "rgb(70,74,96)" -draw "point 0,1" \
       -fill "rgb(250,236,160)" -draw "point 0,2" \) -interpolate integer -clut \
    "$work/tile$n.png"
  tiles+=("$work/tile$n.png")
done
convert "${tiles[@]}" +append -type TrueColor "BMP3:$out/moon.bmp"
