#!/bin/sh
# compare-with-screen.sh RESULT XID...
# Reads the screen once (the frame buffer a VNC viewer shows) and, for each X window, its own
# contents; writes one line per window to RESULT: the X window id, its rectangle, the number of
# pixels where the screen differs from the window, and the number of colours in the window.
# The Windows side waits for RESULT to appear. For comparison each line also names how many
# pixels a root capture by xwd gets wrong there.
out=$1
shift
work=$(mktemp -d)
import -window root "$work/root.png"
xwd -root -silent | convert xwd:- "$work/xwd.png"
: >"$work/result"
for id in "$@"; do
  geometry=$(xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
                                       /Width:/{w=$2} /Height:/{h=$2} END{print w "x" h "+" x "+" y}')
  xwd -silent -id "$id" | convert xwd:- "$work/own.png"
  convert "$work/root.png" -crop "$geometry" +repage "$work/screen.png"
  convert "$work/xwd.png" -crop "$geometry" +repage "$work/xwdpart.png"
  differ=$(compare -metric AE "$work/own.png" "$work/screen.png" null: 2>&1)
  xwdDiffer=$(compare -metric AE "$work/own.png" "$work/xwdpart.png" null: 2>&1)
  colours=$(convert "$work/own.png" -format %k info:)
  echo "$id $geometry $differ $colours $xwdDiffer" >>"$work/result"
done
mv "$work/result" "$out"
rm -rf "$work"
