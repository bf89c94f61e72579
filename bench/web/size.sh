#!/usr/bin/env bash
# What the page costs to load: each file of the built site that a visit loads
# (the page, its style sheets and script modules, the module and its glue,
# the icons the page and the manifest name, the service worker), gzip -9
# each, and the total against the budget of 64 KiB. The files are the service
# worker's list, but for index.html (the same page under a folder's name) and
# the large icon (fetched only when the page is installed).
#   bench/web/size.sh [site folder]      # default: build/web/site (scripts/build web)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
site="${1:-build/web/site}"
budget=$((64 * 1024))
mapfile -t files < <(sed -n "s/^const FILES = \[\(.*\)\];$/\1/p" "$site/sw.js" | tr -d "' " | tr , '\n' |
  grep -v -x -e './' -e index.html -e noruka-256.png)
files+=(sw.js)
total=0
printf '%-20s %9s %9s\n' file bytes gzip-9
for file in "${files[@]}"; do
  raw=$(stat -c %s "$site/$file")
  packed=$(gzip -9c "$site/$file" | wc -c)
  total=$((total + packed))
  printf '%-20s %9d %9d\n' "$file" "$raw" "$packed"
done
printf '%-20s %9s %9d  (%d.%d KiB of %d KiB: %s)\n' total "" "$total" $((total / 1024)) \
  $(((total % 1024) * 10 / 1024)) $((budget / 1024)) "$( ((total <= budget)) && echo within || echo OVER)"
