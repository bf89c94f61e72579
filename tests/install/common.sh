# Helpers shared by the install checks. Sourced, not run.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# copy_tree SOURCE_DIR TO: the files of the tree as they stand (edits not yet
# committed included), never its build trees.
copy_tree() {
  local source_dir="$1" to="$2"
  mkdir -p "$to"
  if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source_dir" &&
      git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' f; do [[ -e "$f" ]] && printf '%s\0' "$f"; done |
      tar --null -T - -cf -) | tar -C "$to" -xf -
  else
    tar -C "$source_dir" --exclude=./build --exclude='./build-*' -cf - . | tar -C "$to" -xf -
  fi
}

# The value of KEY in the [Desktop Entry] group of a desktop file.
desktop_value() {
  local file="$1" key="$2"
  awk -v key="$key" '
    /^\[/ { group = $0; next }
    group == "[Desktop Entry]" && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
  ' "$file"
}

# Width and height of a PNG, from its IHDR chunk.
png_size() {
  local bytes
  bytes=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' \n' ' ')
  set -- $bytes
  echo "$(( ($1 << 24) | ($2 << 16) | ($3 << 8) | $4 ))x$(( ($5 << 24) | ($6 << 16) | ($7 << 8) | $8 ))"
}

# Checks that the files the launcher entry and the metainfo name are present
# under ROOT (an installed prefix /usr below a scratch root) and that both files
# validate there.
check_installed_tree() {
  local root="$1"
  local usr="$root/usr"
  local entry="$usr/share/applications/noruka.desktop"
  [[ -f "$entry" ]] || fail "no launcher entry at ${entry#$root}"

  desktop-file-validate "$entry" || fail "desktop-file-validate rejects ${entry#$root}"

  local metainfo=("$usr"/share/metainfo/*.metainfo.xml)
  [[ ${#metainfo[@]} -eq 1 && -f "${metainfo[0]}" ]] ||
    fail "expected one metainfo file in /usr/share/metainfo, found: ${metainfo[*]#$root}"
  # The project has no homepage, and AppStream 1.0 (Debian 13) warns of a
  # component without one (url-homepage-missing), so that warning alone is
  # taken as a note; no address is made up for it. AppStream 0.16 (Debian 12)
  # has no such check and refuses to override a tag it does not know.
  local overrides=() version
  version=$(appstreamcli --version | sed -n 's/^AppStream version: \([0-9]*\)\..*/\1/p')
  if ((${version:-0} >= 1)); then overrides=(--override=url-homepage-missing=info); fi
  appstreamcli validate --no-net --pedantic "${overrides[@]}" "${metainfo[0]}" ||
    fail "appstreamcli rejects ${metainfo[0]#$root}"

  # The metainfo file is named after its id, and launches this entry.
  local id launchable
  id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "${metainfo[0]}")
  [[ "$(basename "${metainfo[0]}")" == "$id.metainfo.xml" ]] ||
    fail "metainfo file $(basename "${metainfo[0]}") is not named after its id '$id'"
  launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "${metainfo[0]}")
  [[ "$launchable" == "noruka.desktop" ]] ||
    fail "metainfo launches '$launchable', the entry is noruka.desktop"

  # Exec names a program on the PATH of a standard install, runnable.
  local exec
  exec=$(desktop_value "$entry" Exec)
  exec=${exec%% *}
  [[ -n "$exec" && "$exec" != */* ]] || fail "Exec should name a program on the PATH: '$exec'"
  [[ -f "$usr/bin/$exec" && -x "$usr/bin/$exec" ]] || fail "Exec=$exec but /usr/bin/$exec is missing or not executable"
  gzip -t "$usr/share/man/man1/$exec.1.gz" 2>/dev/null || fail "no manual page /usr/share/man/man1/$exec.1.gz"

  # Icon names a theme icon that the hicolor theme holds at every installed size.
  local icon
  icon=$(desktop_value "$entry" Icon)
  [[ -n "$icon" && "$icon" != */* ]] || fail "Icon should name a theme icon: '$icon'"
  local hicolor="$usr/share/icons/hicolor"
  [[ -f "$hicolor/scalable/apps/$icon.svg" ]] || fail "no scalable icon $icon.svg in the hicolor theme"
  [[ -f "$hicolor/32x32/apps/$icon.png" ]] || fail "no 32x32 icon $icon.png in the hicolor theme"
  local n
  for n in 16 24 32 48 64 128 256; do
    local png="$hicolor/${n}x${n}/apps/$icon.png"
    [[ -f "$png" ]] || fail "no ${n}x${n} icon in the hicolor theme"
    [[ "$(png_size "$png")" == "${n}x${n}" ]] ||
      fail "${png#$root} is $(png_size "$png") pixels, not ${n}x${n}"
  done
}
