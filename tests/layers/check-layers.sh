#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own, or when
# a core file includes anything but the standard library and the core.
# Usage: check-layers.sh <src directory>
set -euo pipefail
src="${1:?usage: check-layers.sh <src directory>}"

mapfile -t layers < <(grep -v '^\s*#' "$src/LAYERS" | awk 'NF { print $1 }')
core=(calculator numbertext)
rank() {  # position in LAYERS, 0 at the top; empty for a name that is no layer
  local i
  for i in "${!layers[@]}"; do
    [[ "${layers[$i]}" == "$1" ]] && { echo "$i"; return; }
  done
}

# Every folder of src/ is a layer, and every layer a folder.
status=0
for dir in "$src"/*/; do
  name="$(basename "$dir")"
  if [[ -z "$(rank "$name")" ]]; then
    echo "src/$name is not listed in src/LAYERS"
    status=1
  fi
done

for layer in "${layers[@]}"; do
  own="$(rank "$layer")"
  is_core=0
  [[ " ${core[*]} " == *" $layer "* ]] && is_core=1
  while IFS=: read -r file line text; do
    if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([A-Za-z0-9_]+)/ ]]; then
      target="${BASH_REMATCH[1]}"
      other="$(rank "$target")"
      if [[ -n "$other" && "$other" -lt "$own" ]]; then
        echo "${file#"$src"/}:$line: $layer includes $target, a layer above it"
        status=1
      fi
      if [[ $is_core -eq 1 && " ${core[*]} " != *" $target "* ]]; then
        echo "${file#"$src"/}:$line: the core includes $target"
        status=1
      fi
    elif [[ $is_core -eq 1 && "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<Q ]]; then
      echo "${file#"$src"/}:$line: the core includes Qt"
      status=1
    elif [[ $is_core -eq 1 && "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\" ]]; then
      echo "${file#"$src"/}:$line: the core includes a header outside the core"
      status=1
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' '^\s*#\s*include' "$src/$layer" || true)
done

if [[ $status -eq 0 ]]; then
  echo "layers: ${layers[*]} (top first): every include points down"
fi
exit $status
