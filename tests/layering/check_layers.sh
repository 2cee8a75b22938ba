#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own, or a
# screen reaches into a sibling screen (a screen's own parts, leaving_*.cpp
# beside leaving.h, may include its header). The layers, lowest first:
#   platform, config, ui, screens, app.
# platform/ holds the interfaces and what the systems share; each system has
# a folder of its own services (posix/, windows/) and a back end for the
# screen and keys (terminal/ beside posix/, windows_console/ beside
# windows/). A system's folder is included only by itself, its back end and
# its entry point; a back end only by itself and its entry point:
# app/main.cpp for POSIX, app/windows_main.cpp for Windows.
set -u
src=${1:-$(dirname "$0")/../../src}
cd "$src" || exit 2

rank() {
  case "$1" in
    platform) echo 0 ;;
    config) echo 1 ;;
    ui) echo 2 ;;
    screens) echo 3 ;;
    app) echo 4 ;;
    *) echo -1 ;;
  esac
}

# The system's folder or back end a path is in, or nothing.
part() {
  case "$1" in
    platform/posix/* | platform/windows/* | platform/terminal/* | platform/windows_console/*)
      local rest=${1#platform/}
      echo "${rest%%/*}"
      ;;
  esac
}
system_of() {
  case "$1" in
    posix | terminal) echo posix ;;
    windows | windows_console) echo windows ;;
  esac
}
entry_point_of() {
  case "$1" in
    posix) echo app/main.cpp ;;
    windows) echo app/windows_main.cpp ;;
  esac
}
described() {
  case "$1" in
    posix) echo "the POSIX system services" ;;
    windows) echo "the Windows system services" ;;
    terminal) echo "the terminal back end" ;;
    windows_console) echo "the Windows console back end" ;;
  esac
}

status=0
while IFS= read -r file; do
  layer=${file%%/*}
  own=$(rank "$layer")
  own_part=$(part "$file")
  stem=$(basename "${file%.*}")
  while IFS=: read -r line include; do
    target=${include%%/*}
    target_part=$(part "$include")
    problem=""
    if [ -n "$target_part" ]; then
      system=$(system_of "$target_part")
      if [ "$own_part" != "$target_part" ] && [ "$file" != "$(entry_point_of "$system")" ] &&
         { [ "$target_part" != "$system" ] || [ "$(system_of "$own_part")" != "$system" ]; }; then
        problem=$(described "$target_part")
      fi
    elif [ "$(rank "$target")" -lt 0 ]; then
      continue
    elif [ "$(rank "$target")" -gt "$own" ]; then
      problem="a higher layer"
    elif [ "$layer" = screens ] && [ "$target" = screens ] &&
         [ "$include" != "screens/$stem.h" ] && [ "$include" != "screens/${stem%%_*}.h" ] &&
         [ "$include" != screens/outcome.h ]; then
      problem="a sibling screen"
    fi
    if [ -n "$problem" ]; then
      echo "$file:$line includes \"$include\": $problem"
      status=1
    fi
  done < <(grep -n '^#include "' "$file" | sed 's/^\([0-9]*\):#include "\([^"]*\)".*/\1:\2/')
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##' | sort)
[ $status -eq 0 ] && echo "layers: every include looks down"
exit $status
