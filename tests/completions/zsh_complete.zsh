#!/usr/bin/env zsh
# What zsh offers for a partial twconfig command line: an interactive zsh on
# a pseudo-terminal (zsh/zpty), with compinit and the vendor-completions
# directory of the tree installed under PREFIX first in its fpath (as
# Debian's zsh has /usr/share/zsh/vendor-completions), is given LINE and a key that completes as
# Tab does. Every match the completion adds is noted as it is added
# (compadd -O matches as the real call does) and printed one a line. Waits,
# at most a generous time, for the shell to be ready and for the completion
# to end.
#
#   zsh_complete.zsh PREFIX LINE
emulate -L zsh
zmodload zsh/zpty || exit 3
dir=$1/share/zsh/vendor-completions
line=$2
notes=$(mktemp) || exit 3
trap 'rm -f $notes; zpty -d twcomplete 2>/dev/null' EXIT

# Waits until `test` holds, reading the shell's output meanwhile.
output=''
wait_for() {
  integer deadline=$(( SECONDS + 60 ))
  local chunk
  until eval "$1"; do
    if (( SECONDS > deadline )); then
      print -u2 -r -- "zsh did not get there ($1); it showed: $output"
      exit 3
    fi
    chunk=''
    if zpty -r -t twcomplete chunk; then output+=$chunk; else sleep 0.02; fi
  done
}

zpty twcomplete zsh -f -i || exit 3
zpty -w twcomplete "PS1='' PROMPT_EOL_MARK=''; fpath=(${(q)dir} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w twcomplete "compadd() {
  if (( \${argv[(I)-[OAD]]} )); then builtin compadd \"\$@\"; return; fi
  local -a noted; builtin compadd -O noted \"\$@\"
  (( \$#noted )) && print -rl -- \"\${(@)noted}\" >> ${(q)notes}
  builtin compadd \"\$@\"
}"
zpty -w twcomplete "tw-complete() { zle complete-word; print -r -- TW-END >> ${(q)notes}; }"
zpty -w twcomplete 'zle -N tw-complete; bindkey "^X^T" tw-complete; print TW-$((40 + 2))-READY'
wait_for '[[ $output == *TW-42-READY* ]]'
zpty -w -n twcomplete "$line"$'\x18\x14'
wait_for '[[ "$(<$notes)" == *TW-END ]]'
print -r -- "${$(<$notes)%TW-END}"
