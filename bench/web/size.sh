#!/usr/bin/env bash
# What the page costs to load: every file the server sends on a first visit
# (bench/web/first_visit.py: the page, its style sheets and script modules,
# the module and its glue, the service worker and the copies it takes, the
# manifest and whatever icon the browser fetches), gzip -9 each, each file
# once, and the total against the budget of 64 KiB. A file sent twice (the
# page's fetch, then the worker's, which passes the HTTP cache by) is sent
# compressed again by a real host; the column "sent" says how often.
# Needs the test group's Chromium and Selenium (scripts/setup test).
#   bench/web/size.sh [site folder]      # default: build/web/site (scripts/build web)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
site="${1:-build/web/site}"
budget=$((64 * 1024))
mapfile -t sent < <(/usr/bin/python3 bench/web/first_visit.py "$site" | sort -k2)
total=0 again=0
printf '%-22s %5s %9s %9s\n' file sent bytes gzip-9
for line in "${sent[@]}"; do
  read -r count file <<<"$line"
  path="$site/$file"
  [[ "$file" == ./ ]] && path="$site/index.html"
  raw=$(stat -c %s "$path")
  packed=$(gzip -9c "$path" | wc -c)
  total=$((total + packed))
  again=$((again + (count - 1) * packed))
  printf '%-22s %5d %9d %9d\n' "$file" "$count" "$raw" "$packed"
done
printf '%-22s %5s %9s %9d  (%d.%d KiB of %d KiB: %s)\n' total "" "" "$total" $((total / 1024)) \
  $(((total % 1024) * 10 / 1024)) $((budget / 1024)) "$( ((total <= budget)) && echo within || echo OVER)"
printf '%-22s %5s %9s %9d  (the files sent more than once, again)\n' "sent again" "" "" "$again"
