#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own, or a
# screen reaches into a sibling screen (a screen's own parts, leaving_*.cpp
# beside leaving.h, may include its header). The layers, lowest first:
#   platform (its terminal/ and windows/ back ends beside it), config, ui,
#   screens, app;
# only the entry points may include a back end: app/main.cpp the terminal,
# app/windows_main.cpp the Windows one.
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

status=0
while IFS= read -r file; do
  layer=${file%%/*}
  [[ $file == platform/terminal/* ]] && layer=terminal
  [[ $file == platform/windows/* ]] && layer=windows
  own=$(rank "$layer")
  [ "$layer" = terminal ] || [ "$layer" = windows ] && own=0
  stem=$(basename "${file%.*}")
  while IFS=: read -r line include; do
    target=${include%%/*}
    [[ $include == platform/terminal/* ]] && target=terminal
    [[ $include == platform/windows/* ]] && target=windows
    problem=""
    if [ "$target" = terminal ]; then
      [ "$layer" = terminal ] || [ "$file" = app/main.cpp ] || problem="the terminal back end"
    elif [ "$target" = windows ]; then
      [ "$layer" = windows ] || [ "$file" = app/windows_main.cpp ] || problem="the Windows back end"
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
