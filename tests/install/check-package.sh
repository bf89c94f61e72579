#!/usr/bin/env bash
# Builds the Debian package with CPack, unpacks it into a scratch root and
# checks its control fields, that its files are where its launcher entry says,
# and that the program has Debian's hardening.
# Usage: check-package.sh BUILD_DIR SCRATCH_DIR VERSION SOURCE_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build="$1" scratch="$2" version="$3" source_dir="$4"

rm -rf "$scratch"
mkdir -p "$scratch"
cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }

arch=$(dpkg --print-architecture)
deb="$scratch/out/noruka_${version}_${arch}.deb"
[[ -f "$deb" ]] || fail "expected $(basename "$deb"), cpack made: $(ls "$scratch/out"/*.deb 2>/dev/null)"

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == noruka ]] || fail "Package is '$(field Package)'"
[[ "$(field Version)" == "$version" ]] || fail "Version is '$(field Version)', not $version"
[[ "$(field Architecture)" == "$arch" ]] || fail "Architecture is '$(field Architecture)'"
[[ "$(field Section)" == utils ]] || fail "Section is '$(field Section)'"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer is not 'Name <address>': '$(field Maintainer)'"
[[ -n "$(field Description)" ]] || fail "no Description"

# Each dependency is a package name, optionally with a version constraint.
depends=$(field Depends)
declare -A declared=()
IFS=',' read -ra items <<<"$depends"
for item in "${items[@]}"; do
  name=$(sed -E 's/^ *([^ (]+).*/\1/' <<<"$item")
  declared[$name]=1
done
# Qt 6 Widgets comes from the linked libraries, the rest is loaded at run time:
# the xcb platform plugin and the two font families the window asks for.
# Qt Core's package is the build machine's: Debian 13 renamed it when it moved
# to a 64-bit time_t (libqt6core6t64, which provides libqt6core6), Debian 12
# has libqt6core6, and a package built on either must name that release's.
qt_core=libqt6core6
if [[ "$(dpkg-query -W -f='${Status}' libqt6core6t64 2>/dev/null)" == "install ok installed" ]]; then
  qt_core=libqt6core6t64
fi
for wanted in libqt6widgets6 libqt6gui6 "$qt_core" libstdc++6 libc6 \
              qt6-qpa-plugins fonts-ipafont-gothic fonts-ipafont-mincho; do
  [[ -n "${declared[$wanted]:-}" ]] || fail "Depends lacks $wanted: $depends"
done

# The Wayland plugin, for a desktop without any X server, is recommended only.
recommends=$(field Recommends)
[[ ",$recommends," =~ ,\ *qt6-wayland(\ *\([^\)]*\))?\ *, ]] || fail "Recommends lacks qt6-wayland: '$recommends'"
[[ -z "${declared[qt6-wayland]:-}" ]] || fail "qt6-wayland is a dependency, not a recommendation: $depends"
[[ ",$recommends," =~ ,\ *qt6-translations-l10n(\ *\([^\)]*\))?\ *, ]] ||
  fail "Recommends lacks qt6-translations-l10n: '$recommends'"

dpkg-deb -x "$deb" "$scratch/root"
check_installed_tree "$scratch/root"

# Nothing outside /usr, and no file a stripped release should not carry.
outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^\./usr/' | grep -v '^\./$' || true)
[[ -z "$outside" ]] || fail "files outside /usr: $outside"
if command -v readelf >/dev/null; then
  ! readelf -S "$scratch/root/usr/bin/noruka" | grep -q '\.debug_info' ||
    fail "usr/bin/noruka still carries debug information"
fi

# Debian's hardening, as dpkg-buildflags gives it with every feature.
# hardening-check reads PIE, the stack protector, full RELRO and immediate
# binding from the program itself. Three of its checks cannot see what the
# build did, and the build's compile commands are read for them instead:
# - Fortify: it takes a program without a fortified call (__*_chk) for one
#   built without _FORTIFY_SOURCE, but the compiler makes none where it
#   proves each call within its buffer, as it does for every call here.
# - Control-flow protection (-fcf-protection, in Debian 13's flags): it reads
#   the property note the linker writes only when every object linked in has
#   it, the C library's start-up files included, and Debian 13's have none
#   (Scrt1.o, crti.o), so no program of the release carries it. Where the
#   start-up files have it, hardening-check judges the program as well.
# - Branch protection (AArch64's -mbranch-protection): Debian 13's
#   hardening-check asks for it on every architecture, Debian 12's nowhere.
hardening_flags=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)
fortify=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS | grep -o -- '-D_FORTIFY_SOURCE=[0-9]*')
[[ -n "$fortify" ]] || fail "dpkg-buildflags gives no _FORTIFY_SOURCE"
skip=(--nofortify)
required=("$fortify")
if [[ " $hardening_flags " == *" -fcf-protection "* ]]; then
  required+=(-fcf-protection)
  readelf -n "$(c++ -print-file-name=Scrt1.o)" 2>/dev/null | grep -q 'x86 feature: IBT' || skip+=(--nocfprotection)
else
  skip+=(--nocfprotection)
fi
# Stack-clash protection (in Debian 13's flags) leaves no mark it can be sure
# of in a program whose functions use small frames: it says "unknown".
[[ " $hardening_flags " != *" -fstack-clash-protection "* ]] || required+=(-fstack-clash-protection)
branch=$(grep -o -- '-mbranch-protection=[a-z+-]*' <<<"$hardening_flags" || true)
if [[ -n "$branch" ]]; then
  required+=("$branch")
elif [[ "$(hardening-check --help 2>&1 || true)" == *--nobranchprotection* ]]; then
  skip+=(--nobranchprotection)
fi
hardening-check "${skip[@]}" "$scratch/root/usr/bin/noruka" | sed "s|$scratch/root||" ||
  fail "hardening-check finds usr/bin/noruka lacking a protection"
unhardened=$(python3 - "$build/compile_commands.json" "$source_dir/src/" "${required[@]}" <<'PYTHON'
import json, sys
commands, sources, flags = json.load(open(sys.argv[1])), sys.argv[2], sys.argv[3:]
program = [c for c in commands if c["file"].startswith(sources)]
if not program:
    print("(no source of the program among the compile commands)")
for command in program:
    missing = [flag for flag in flags if flag not in command["command"].split()]
    if missing:
        print(command["file"], "without", " ".join(missing))
PYTHON
)
[[ -z "$unhardened" ]] || fail "compiled without a hardening flag: $unhardened"
echo " Compiled with: ${required[*]}, every source of the program"

# Every file carries one time, the build's: in a git checkout, and unless the
# environment says otherwise, that of the last commit.
times=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time | awk '{print $4 " " $5}' | sort -u)
[[ $(wc -l <<<"$times") -eq 1 ]] || fail "the package's files carry different times: $(echo $times)"
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]] &&
   [[ "$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null)" == "$source_dir" ]]; then
  commit_time=$(date -u -d "@$(git -C "$source_dir" log -1 --format=%ct)" '+%Y-%m-%d %H:%M:%S')
  [[ "$times" == "$commit_time" ]] || fail "the package's files are dated $times, the last commit $commit_time"
fi

echo "package $(basename "$deb"): $(stat -c %s "$deb") bytes, Installed-Size $(field Installed-Size) KiB"
echo "Depends: $depends"
echo "Recommends: $recommends"
