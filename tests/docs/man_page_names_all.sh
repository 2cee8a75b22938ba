#!/usr/bin/env bash
# The manual page names every option that `twconfig --help` shows and every
# key that `twconfig --list` prints, so neither can be added unnoticed.
#
#   man_page_names_all.sh TWCONFIG PAGE
set -euo pipefail

twconfig=$1
page=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

missing=0
# Options are written \-\-name (--name) or \-h (-h) in the page.
options=$("$twconfig" --help | grep -oE '(^|[ [|])--?[a-z]([a-z-]*[a-z])?' | sed 's/^[ [|]//' | sort -u)
[ -n "$options" ] || { echo "no option in twconfig --help" >&2; exit 1; }
for option in $options; do
  written=${option//-/\\-}
  if ! grep -qF -- "$written" "$page"; then
    echo "the page lacks $option (as \"$written\")" >&2
    missing=$((missing + 1))
  fi
done

"$twconfig" --init "$scratch" >/dev/null
keys=$("$twconfig" --list "$scratch" | cut -d= -f1)
for key in $keys; do
  line=$(grep -nxF -- "$key" <<<"$keys" | cut -d: -f1)
  if ! grep -qxF -- ".BR ${key//-/\\-} \" (line $line)\"" "$page"; then
    echo "the page lacks the key $key" >&2
    missing=$((missing + 1))
  fi
done

echo "$(wc -w <<<"$options") options, $(wc -w <<<"$keys") keys; $missing missing"
[ "$missing" -eq 0 ]
