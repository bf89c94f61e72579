#!/usr/bin/env bash
# Lighthouse (12.2.3, pinned in bench/web/lighthouse/package-lock.json and
# installed there with npm ci on the first run) against the page served as a
# static host serves it (bench/web/static_host.py: compressed, with
# validators), on a phone and on a desktop, in Debian's headless Chromium
# with an empty profile: prints the four categories' scores and every audit
# that did not pass. Needs the test group's Chromium (scripts/setup test).
#   bench/web/lighthouse.sh [site folder]      # default: build/web/site (scripts/build web)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
site="${1:-build/web/site}"
tool=bench/web/lighthouse
if ! cmp -s "$tool/package-lock.json" "$tool/node_modules/.noruka-installed-lock"; then
  (cd "$tool" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  cp "$tool/package-lock.json" "$tool/node_modules/.noruka-installed-lock"
fi
scratch=$(mktemp -d)
/usr/bin/python3 bench/web/static_host.py "$site" >"$scratch/origin" &
host=$!
trap 'kill "$host" 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do [[ -s "$scratch/origin" ]] && break; sleep 0.1; done
origin=$(head -1 "$scratch/origin")
# Chromium will not start its sandbox as root; any other account keeps it.
sandbox=""
((EUID == 0)) && sandbox="--no-sandbox "
for form in mobile desktop; do
  preset=()
  [[ $form == desktop ]] && preset=(--preset=desktop)
  CHROME_PATH=/usr/bin/chromium node "$tool/node_modules/lighthouse/cli/index.js" "$origin/noruka.html" \
    "${preset[@]}" --quiet --output=json --output-path="$scratch/$form.json" \
    --chrome-flags="--headless=new ${sandbox}--disable-gpu --disable-quic --no-first-run \
--disable-background-networking --disable-component-update --disable-sync --user-data-dir=$scratch/profile-$form"
  node -e '
    const report = require(process.argv[1]);
    const scores = Object.values(report.categories).map((c) => `${c.title} ${Math.round(c.score * 100)}`);
    console.log(`${process.argv[2]}: ${scores.join(", ")}`);
    for (const audit of Object.values(report.audits)) {
      if (audit.score === null || audit.score >= 1) continue;
      if (["notApplicable", "informative", "manual"].includes(audit.scoreDisplayMode)) continue;
      console.log(`  ${audit.id}: ${audit.score}${audit.displayValue ? " (" + audit.displayValue + ")" : ""}`);
    }' "$scratch/$form.json" "$form"
done
