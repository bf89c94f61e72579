#!/usr/bin/env bash
# Fails when a source file includes a header of a folder above its own or of a
# sibling front-end, or when a core file includes anything but the standard
# library and the core: its <...> includes are held against the list of the
# standard library's headers below, so that no platform's or toolkit's header
# (<windows.h>, <unistd.h>, <emscripten.h>, <QString>) slips in, and its "..."
# includes must resolve to the core.
# Usage: check-layers.sh <src directory>
#
# src/LAYERS lists the folders top first, one rank a line; folders of one rank
# joined by "|" are siblings (column 1, 2, ...), and a folder may include only
# its own column and the ranks with a single folder. A quoted include is looked
# up as the compiler does: next to the including file, then from each parent
# folder of the file's own folder up to src/. What resolves to no file under
# src/ is the toolkit's or a generated header.
set -euo pipefail
src="$(cd "${1:?usage: check-layers.sh <src directory>}" && pwd)"

folders=() ranks=() columns=()
rank=0
while read -r line; do
  line="${line%%#*}"
  [[ -z "${line// /}" ]] && continue
  read -ra fields <<<"$line"
  column=0
  folders+=("${fields[0]}") ranks+=("$rank") columns+=("$column")
  i=1
  while [[ "${fields[$i]:-}" == "|" ]]; do
    column=$((column + 1))
    folders+=("${fields[$((i + 1))]}") ranks+=("$rank") columns+=("$column")
    i=$((i + 2))
  done
  # A rank of one folder is shared by every column.
  [[ $column -eq 0 ]] && columns[-1]=-1
  rank=$((rank + 1))
done <"$src/LAYERS"
core=(calculator numbertext)

# The headers of the C++ standard library: C++20's, with the ones C++23 adds,
# and the C library's in their <cxxx> form (the core writes <cstdio>, never
# <stdio.h>).
standard_headers=" $(echo \
  algorithm any array atomic barrier bit bitset charconv chrono codecvt compare \
  complex concepts condition_variable coroutine deque exception execution \
  expected filesystem flat_map flat_set format forward_list fstream functional \
  future generator initializer_list iomanip ios iosfwd iostream istream iterator \
  latch limits list locale map mdspan memory memory_resource mutex new numbers \
  numeric optional ostream print queue random ranges ratio regex \
  scoped_allocator semaphore set shared_mutex source_location span spanstream \
  sstream stack stacktrace stdexcept stdfloat stop_token streambuf string \
  string_view strstream syncstream system_error thread tuple type_traits \
  typeindex typeinfo unordered_map unordered_set utility valarray variant \
  vector version \
  cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp \
  csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar \
  cwctype) "

index_of() {  # the listed folder that holds the path (relative to src), or nothing
  local path="$1" best="" best_length=0 i
  for i in "${!folders[@]}"; do
    if [[ "$path" == "${folders[$i]}" || "$path" == "${folders[$i]}"/* ]] &&
       ((${#folders[$i]} > best_length)); then
      best="$i" best_length=${#folders[$i]}
    fi
  done
  echo "$best"
}

status=0
# Every folder that holds sources is listed (or lies inside a listed one).
while read -r dir; do
  relative="${dir#"$src"/}"
  if [[ -z "$(index_of "$relative")" ]]; then
    echo "src/$relative is not listed in src/LAYERS"
    status=1
  fi
done < <(find "$src" -mindepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%h\n' | sort -u)

for own in "${!folders[@]}"; do
  layer="${folders[$own]}"
  [[ -d "$src/$layer" ]] || continue
  is_core=0
  [[ " ${core[*]} " == *" $layer "* ]] && is_core=1
  while IFS=: read -r file line text; do
    relative_file="${file#"$src"/}"
    if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
      if [[ $is_core -eq 1 && "$standard_headers" != *" ${BASH_REMATCH[1]} "* ]]; then
        echo "$relative_file:$line: the core includes <${BASH_REMATCH[1]}>, not a header of the standard library"
        status=1
      fi
      continue
    fi
    if [[ ! "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      # An include through a macro: what it names cannot be checked here.
      if [[ $is_core -eq 1 ]]; then
        echo "$relative_file:$line: the core includes a header named by a macro"
        status=1
      fi
      continue
    fi
    included="${BASH_REMATCH[1]}"
    # Next to the file, then from the parents of its folder up to src/.
    found=""
    candidates=("$(dirname "$file")")
    parent="$(dirname "$src/$layer")"
    while [[ "$parent" == "$src" || "$parent" == "$src"/* ]]; do
      candidates+=("$parent")
      [[ "$parent" == "$src" ]] && break
      parent="$(dirname "$parent")"
    done
    for base in "${candidates[@]}"; do
      if [[ -f "$base/$included" ]]; then
        found="$(realpath -m "$base/$included")"
        break
      fi
    done
    if [[ -z "$found" || "$found" != "$src"/* ]]; then
      if [[ $is_core -eq 1 ]]; then
        echo "$relative_file:$line: the core includes a header outside the core"
        status=1
      fi
      continue
    fi
    target="$(index_of "$(dirname "${found#"$src"/}")")"
    [[ -z "$target" || "$target" == "$own" ]] && continue
    target_name="${folders[$target]}"
    if ((ranks[target] < ranks[own])); then
      echo "$relative_file:$line: $layer includes $target_name, a layer above it"
      status=1
    elif ((ranks[target] == ranks[own])) || 
         ((columns[target] >= 0 && columns[own] >= 0 && columns[target] != columns[own])); then
      echo "$relative_file:$line: $layer includes $target_name, of a sibling"
      status=1
    elif [[ $is_core -eq 1 && " ${core[*]} " != *" $target_name "* ]]; then
      echo "$relative_file:$line: the core includes $target_name"
      status=1
    fi
  done < <(grep -rn --include='*.h' --include='*.cpp' '^\s*#\s*include' "$src/$layer" || true)
done

if [[ $status -eq 0 ]]; then
  echo "layers: ${folders[*]} (top first): every include points down, no front-end includes the other"
fi
exit $status
