#!/usr/bin/env bash
# Draws the program's art with ImageMagick: the title logo shown in the window
# (a 640 x 383 GIF with one transparent colour) and the window icon (an ICO
# with 32 x 32 and 16 x 16 images of 16 colours, plus PNGs and an SVG for the
# icon themes of Linux desktops).
# Run it after changing the art; its output is committed.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf  # Debian: fonts-liberation
im=$(command -v convert-im6.q16 || command -v magick || echo /usr/bin/convert)

# The logo: the title in gold with a dark outline over a shield-like sweep,
# on a transparent field so the window shows through around it. A parchment
# halo round every dark shape keeps them apart from a dark window.
halo='#efe0b8'
"$im" -size 640x383 xc:none \
  -stroke "$halo" -strokewidth 18 -fill "$halo" \
  -draw "path 'M 40,300 Q 320,200 600,300 L 600,330 Q 320,240 40,330 Z'" \
  -draw "polygon 320,30 380,110 320,95 260,110" \
  -font "$font" -pointsize 122 -gravity center -strokewidth 26 -annotate +0+20 'Varkmoor' \
  -gravity northwest -stroke none \
  -fill '#3b2a1a' -draw "path 'M 40,300 Q 320,200 600,300 L 600,330 Q 320,240 40,330 Z'" \
  -fill '#7a1f1f' -draw "polygon 320,30 380,110 320,95 260,110" \
  -font "$font" -pointsize 122 -gravity center \
  -stroke '#2b1a0a' -strokewidth 10 -fill '#2b1a0a' -annotate +0+20 'Varkmoor' \
  -stroke none -fill '#d9a62b' -annotate +0+20 'Varkmoor' \
  -fill '#f3d27a' -annotate +0+14 'Varkmoor' -fill '#d9a62b' -annotate +0+17 'Varkmoor' \
  -channel A -threshold 50% +channel \
  -colors 32 -transparent-color '#ff00ff' logo.gif

# The icon: a gold "V" on a dark red square with a light rim.
draw_icon() {
  local size=$1 out=$2
  "$im" -size "${size}x${size}" xc:'#5a1414' \
    -fill none -stroke '#e8c060' -strokewidth $((size / 16 + 1)) \
    -draw "rectangle 0,0 $((size - 1)),$((size - 1))" \
    -stroke none -fill '#f0c040' -font "$font" -pointsize $((size * 9 / 10)) \
    -gravity center -annotate +0+$((size / 16)) 'V' \
    -colors 16 -type Palette "PNG8:$out"
}
draw_icon 16 icon16.png
draw_icon 32 icon32.png
for size in 48 64 128 256; do draw_icon "$size" "icon$size.png"; done
"$im" icon32.png icon16.png -colors 16 icon.ico

# The same icon as a drawing for any size: the rim and the square in the
# proportions above, and the "V" as the outline of that letter where the PNGs
# draw it, measured on a 1024 px rendering (a path, so no font is needed).
cat > icon.svg <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 1024 1024">
  <rect width="1024" height="1024" fill="#5a1414"/>
  <rect x="18" y="18" width="988" height="988" fill="none" stroke="#e8c060" stroke-width="36"/>
  <path fill="#f0c040" d="M189,283 H451 V306 L427,320 L393,336 L558,722 L712,336 L679,320 L656,306 V283
    H833 V306 L811,320 L772,336 L545,899 H482 L242,336 L208,320 L189,306 Z"/>
</svg>
SVG

# The plan file's icon (Windows shows it on .vkplan files): a parchment page
# with a folded corner and lines of writing, and the program's icon in small.
draw_plan_icon() {
  local s=$1 out=$2 fold=$(($1 * 5 / 16)) badge=$(($1 * 9 / 16))
  "$im" -size "${s}x${s}" xc:none \
    -fill '#f6ecd0' -stroke '#6b5a3a' -strokewidth 1 \
    -draw "polygon $((s / 8)),0 $((s * 13 / 16 - fold / 2)),0 $((s * 13 / 16 + fold / 2)),$fold $((s * 13 / 16 + fold / 2)),$((s - 1)) $((s / 8)),$((s - 1))" \
    -fill '#d8c89c' -draw "polygon $((s * 13 / 16 - fold / 2)),0 $((s * 13 / 16 - fold / 2)),$fold $((s * 13 / 16 + fold / 2)),$fold" \
    -stroke '#8a7650' -strokewidth $((s / 32 + 1)) \
    -draw "line $((s / 4)),$((s * 3 / 8)) $((s * 5 / 8)),$((s * 3 / 8))" \
    -draw "line $((s / 4)),$((s / 2)) $((s / 2)),$((s / 2))" \
    \( icon$((s >= 48 ? 32 : 16)).png -resize "${badge}x${badge}" \) \
    -gravity southeast -geometry +0+0 -composite \
    -colors 16 "PNG8:$out"
}
for size in 16 32 48; do draw_plan_icon "$size" "plan$size.png"; done
"$im" plan48.png plan32.png plan16.png plan.ico
rm plan16.png plan32.png plan48.png
