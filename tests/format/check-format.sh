#!/usr/bin/env bash
# Fails when a C++ or JavaScript file of the tree differs from what
# .clang-format makes of it, or when pyflakes finds a fault in a Python script
# (an unused or undefined name, an import that shadows another).
# Usage: check-format.sh <source directory> [clang-format] [pyflakes]
set -euo pipefail
root="${1:?usage: check-format.sh <source directory> [clang-format] [pyflakes]}"
tool="${2:-clang-format}"
pyflakes="${3:-pyflakes3}"
cd "$root"
mapfile -t files < <(find src tests bench fuzz \( -name '*.cpp' -o -name '*.h' \) -type f | sort)
"$tool" --dry-run --Werror "${files[@]}"
echo "format: ${#files[@]} C++ files as .clang-format has them ($("$tool" --version))"
# The page's script modules, and the service worker's template, which the
# build fills in (its list of files is held out of the format by a comment).
# The npm packages that the page's audits and benchmarks install are not ours.
mapfile -t modules < <(find src tests bench fuzz -name node_modules -prune -o -name '*.js' -type f -print | sort)
"$tool" --dry-run --Werror "${modules[@]}"
mapfile -t templates < <(find src -name '*.js.in' -type f | sort)
for template in "${templates[@]}"; do
  "$tool" --dry-run --Werror --assume-filename="${template%.in}" <"$template" ||
    { echo "$template: not as .clang-format has it (read above as ${template%.in})"; exit 1; }
done
echo "format: $((${#modules[@]} + ${#templates[@]})) JavaScript files as .clang-format has them"
# The npm packages the page's audits install are not ours to lint.
mapfile -t scripts < <(find src tests bench fuzz scripts data -name node_modules -prune -o -name '*.py' -type f -print | sort)
"$pyflakes" "${scripts[@]}"
echo "pyflakes: ${#scripts[@]} Python scripts without a finding ($("$pyflakes" --version))"
