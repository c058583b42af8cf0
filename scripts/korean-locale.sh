# Sourced by scripts/run.sh, scripts/screenshot.sh and scripts/test.sh:
#   korean_locale BUILD_DIR   exports the locale under which Wine runs a program as a Korean
#                             Windows does: ANSI code page 949, Korean date formats. Where the
#                             system has no ko_KR.UTF-8, it is compiled once into BUILD_DIR/locale
#                             from the sources of the locales package.
korean_locale() {
  if ! locale -a 2>/dev/null | grep -qiE '^ko_KR\.utf-?8$'; then
    local dir=$1/locale
    if [ ! -f "$dir/ko_KR.UTF-8/LC_CTYPE" ]; then
      local tmp
      mkdir -p "$dir"
      tmp=$(mktemp -d "$dir/.ko.XXXXXX")
      if ! localedef -i ko_KR -f UTF-8 "$tmp/ko_KR.UTF-8" >/dev/null 2>&1; then
        rm -rf "$tmp"
        echo "the Korean locale could not be made (localedef, locales package)" >&2
        return 1
      fi
      # Callers beside this one may have made it meanwhile: the first one's copy stays.
      mv -T "$tmp/ko_KR.UTF-8" "$dir/ko_KR.UTF-8" 2>/dev/null || true
      rm -rf "$tmp"
    fi
    export LOCPATH=$dir
  fi
  # This shell itself does not read LOCPATH, and says so: only its children need the locale.
  { export LC_ALL=ko_KR.UTF-8; } 2>/dev/null
}
