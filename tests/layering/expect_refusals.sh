#!/usr/bin/env bash
# Runs the include check on a tree of wrong includes (and some right ones
# beside them) and passes only when the check fails naming exactly the
# wrong ones, each with its reason.
set -u
here=$(dirname "$0")
out=$("$here/check_layers.sh" "$here/upward")
status=$?
expected='app/command_line.cpp:3 includes "platform/windows/wide_text.h": the Windows system services
app/windows_main.cpp:5 includes "platform/terminal/key_decoder.h": the terminal back end
config/reader.cpp:2 includes "platform/terminal/key_decoder.h": the terminal back end
platform/file_system.h:4 includes "platform/windows/system_errors.h": the Windows system services
platform/terminal/presenter.cpp:3 includes "platform/windows/wide_text.h": the Windows system services
platform/windows_console/console_machine.cpp:4 includes "platform/terminal/glyphs.h": the terminal back end
screens/paths_menu.cpp:4 includes "screens/toggles_menu.h": a sibling screen
ui/menu.h:4 includes "app/program.h": a higher layer'
if [ "$status" -eq 1 ] && [ "$out" = "$expected" ]; then
  echo "layers: the wrong includes are refused"
  exit 0
fi
echo "the check gave status $status (1 wanted) and said:"
echo "$out"
echo "instead of:"
echo "$expected"
exit 1
