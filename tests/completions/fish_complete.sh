#!/bin/sh
# What fish offers for a partial twconfig command line (`complete -C`): fish
# finds twconfig in PREFIX/bin and loads its completion from the tree
# installed under PREFIX, as from any XDG data directory; a scratch HOME keeps
# every user setting out. Prints one match a line, its description after a tab.
#
#   fish_complete.sh PREFIX LINE
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
PATH=$1/bin:$PATH HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_DATA_DIRS=$1/share \
  fish -c 'complete -C $argv[1]' "$2"
