#!/usr/bin/env bash
# Fails when a folder includes a file of a layer above it. Layers, lowest
# first, as the libraries link them (src/CMakeLists.txt). Every include is
# resolved the way the compiler finds it, whatever its spelling: <x/y.h>,
# "x/y.h", "../x/y.h" or a name beside the file. Checked: src/<layer> and
# tests/<layer>; a test folder may also include tests/common and the bank
# generator, but no other test folder (shared helpers live in tests/common).
# tools/, bench/ and the other test folders may include anything.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(base platform shell ribbon workspace session demo home app)
roots=(src tests/common tools/bankgen)   # the include directories, in order

declare -A rank=()
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
ranked() { [ -n "$1" ] && [ -n "${rank[$1]+x}" ]; }

# Sets `norm` to path $1 with its "." and ".." steps resolved.
normalize() {
    local part IFS=/
    local -a parts out=()
    read -ra parts <<<"$1"
    for part in "${parts[@]}"; do
        case $part in
            '' | .) ;;
            ..) if ((${#out[@]})) && [ "${out[-1]}" != .. ]; then unset 'out[-1]'; else out+=(..); fi ;;
            *) out+=("$part") ;;
        esac
    done
    norm="${out[*]}"
}

# Sets `owner` to the layer a repository path belongs to ("" for none) and
# `where` to src or tests.
ownerOf() {
    owner="" where=""
    case $1 in
        src/*/*) owner=${1#src/}; owner=${owner%%/*}; where=src ;;
        tests/*/*) owner=${1#tests/}; owner=${owner%%/*}; where=tests ;;
    esac
}

bad=0
complain() { echo "$1"; bad=1; }

while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    text=${rest#*:}
    ownerOf "$file"
    from=$owner fromWhere=$where
    if [ "$fromWhere" = src ] && ! ranked "$from"; then
        complain "unknown layer: $file (give the folder its place in scripts/check_layers.sh)"
        continue
    fi
    # Only src/<layer> and tests/<layer> are held to the order.
    ranked "$from" || continue
    [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\"\>]+)[\"\>] ]] || continue
    quote=${BASH_REMATCH[1]} name=${BASH_REMATCH[2]}

    candidates=()
    [ "$quote" = '"' ] && candidates+=("${file%/*}/$name")
    for r in "${roots[@]}"; do candidates+=("$r/$name"); done
    target=""
    for c in "${candidates[@]}"; do
        normalize "$c"
        if [ "${norm#../}" = "$norm" ] && [ -f "$norm" ]; then target=$norm; break; fi
    done
    if [ -z "$target" ]; then
        # Not found here: a system header, unless it names one of our layers.
        normalize "$name"
        first=${norm%%/*}
        [ "$first" != "$norm" ] && ranked "$first" || continue
        target=src/$norm
    fi

    ownerOf "$target"
    to=$owner toWhere=$where
    ranked "$to" || continue   # tests/common, the generator, Qt...
    if [ "${rank[$to]}" -gt "${rank[$from]}" ]; then
        complain "upward include: $file:$line: $name ($from includes $to)"
    elif [ "$fromWhere" = tests ] && [ "$toWhere" = tests ] && [ "$to" != "$from" ]; then
        complain "test helper of another folder: $file:$line: $name (move it to tests/common)"
    fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' src tests \
             --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inc')

if [ "$bad" -ne 0 ]; then echo "layer check failed"; exit 1; fi
echo "layer check: no upward include"
