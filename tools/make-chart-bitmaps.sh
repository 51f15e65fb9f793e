#!/usr/bin/env bash
# Draws the colour samples of the chart's three curves beside their check boxes on the Chart page:
# a square in the curve's colour with a dark frame. Run by hand; the .bmp files are kept in
# res/bitmaps/.
set -eu
out=$(cd "$(dirname "$0")/../res" && mkdir -p bitmaps && cd bitmaps && pwd)
sample() { # name red green blue
  convert -size 8x8 "xc:rgb($2,$3,$4)" -bordercolor "rgb(64,64,64)" -border 1 -type TrueColor "BMP3:$out/$1.bmp"
}
sample chart_temperature 196 26 30 # 235
sample chart_score 0 0 255         # 236
sample chart_lhtest 90 182 38      # 237
