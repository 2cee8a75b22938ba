#!/usr/bin/env bash
# What bash offers for a partial twconfig command line, the cursor at its end:
# bash-completion loads the completion of twconfig installed under PREFIX as
# it finds that of any command (PREFIX/share among the XDG data directories),
# `complete -p` must name its function, which is then run on the words as
# readline splits them. Prints one reply a line.
#
#   bash_complete.sh PREFIX LINE
set -o pipefail
prefix=$1
line=$2
export XDG_DATA_DIRS=$prefix/share
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion || exit 3
_completion_loader twconfig
registered=$(complete -p twconfig 2>/dev/null) || { echo "no completion of twconfig under $prefix" >&2; exit 3; }
[[ $registered =~ -F\ ([^ ]+) ]] || { echo "not a function's completion: $registered" >&2; exit 3; }
function=${BASH_REMATCH[1]}

# Readline's words: blanks separate them, and a run of the other characters
# of COMP_WORDBREAKS (the '=' and ':' here) is a word of its own.
COMP_WORDS=()
word=''
kind=''  # of the word being gathered: text or breaks
for ((i = 0; i < ${#line}; i++)); do
  c=${line:i:1}
  if [[ $c == [[:blank:]] ]]; then
    [[ -n $word ]] && COMP_WORDS+=("$word")
    word='' kind=''
    continue
  fi
  this=text
  [[ $c == [=:] ]] && this=breaks
  if [[ -n $word && $this != "$kind" ]]; then
    COMP_WORDS+=("$word")
    word=''
  fi
  word+=$c kind=$this
done
COMP_WORDS+=("$word")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
COMP_LINE=$line
COMP_POINT=${#line}
COMPREPLY=()
# compopt acts only inside a completion that readline started.
compopt() { :; }
"$function" twconfig "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}"
