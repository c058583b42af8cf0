#!/usr/bin/env bash
# Makes a Wine prefix for the tests: null display driver unless DISPLAY_DRIVER=x11,
# Korean font replacements (the fixed-pitch faces to a fixed-pitch font), and Wine's symbol font
# where Wine finds it. Safe to call concurrently; the first caller builds it.
set -e
prefix=$1
driver=${DISPLAY_DRIVER:-null}
# Made under a Korean locale (scripts/korean-locale.sh), the prefix shows dates as a Korean
# Windows does. Wine drops that setting when a program of another locale runs in the prefix:
# each locale keeps a prefix of its own.
case "${LC_ALL:-${LC_CTYPE:-${LANG:-}}}" in
  ko_KR*) korean=-ko ;;
  *) korean= ;;
esac
stamp="$prefix/.tavrin3-$driver$korean"
[ -f "$stamp" ] && exit 0
mkdir -p "$prefix"
exec 9>"$prefix.lock"
flock 9
[ -f "$stamp" ] && exit 0
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1 || true
reg=$(mktemp --suffix=.reg)
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\r\n'
  if [ "$driver" = null ]; then
    printf '"Graphics"="null"\r\n'
  else
    # No window manager runs under Xvfb: let Wine draw captions and frames itself.
    printf '"Graphics"="x11"\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n"Decorated"="N"\r\n'
  fi
  if [ -n "$korean" ]; then
    printf '\r\n[HKEY_CURRENT_USER\\Control Panel\\International]\r\n"sShortDate"="yyyy-MM-dd"\r\n'
  fi
  # A crashing program prints its backtrace and exits: no crash dialog waits for a click.
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n"ShowCrashDialog"=dword:00000000\r\n'
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  for f in '굴림' '돋움' '바탕' '맑은 고딕' Gulim Dotum Batang 'Malgun Gothic' 'MS Shell Dlg' 'MS Shell Dlg 2' Tahoma 'MS Sans Serif'; do
    printf '"%s"="NanumGothic"\r\n' "$f"
  done
  # The fixed-pitch faces stay fixed-pitch, so the digits of ladders and grids line up.
  for f in '굴림체' '돋움체' GulimChe DotumChe; do
    printf '"%s"="NanumGothicCoding"\r\n' "$f"
  done
} > "$reg.txt"
# A version-5 .reg file is UTF-16 with a byte-order mark, so Korean key names survive.
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$reg.txt"; } > "$reg"
rm -f "$reg.txt"
wine regedit "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1 || true
rm -f "$reg"
# Captions draw their close, minimise and maximise glyphs with Marlett (the letter "r" is the
# close cross). Some Wine packages do not find their own copy of it, and the glyphs then come out
# as plain letters: the prefix's font folder gets one. It is no replacement target above.
for dir in /usr/share/wine/fonts /usr/local/share/wine/fonts /opt/wine*/share/wine/fonts; do
  if [ -f "$dir/marlett.ttf" ]; then
    cp "$dir/marlett.ttf" "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
    break
  fi
done
# A server kept alive by an earlier test run (wineserver -p) would make the wait last its whole
# keep-alive time: wait briefly, then end it.
timeout 20 wineserver -w || wineserver -k || true
rm -f "$prefix"/.tavrin-* "$prefix"/.tavrin2-* "$prefix"/.tavrin3-*
touch "$stamp"
