#!/usr/bin/env bash
# Fails when a source folder includes a folder above it. Layers, lowest first;
# tools/ and tests/ may include anything.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(base platform shell ribbon workspace session demo home app)
rank() { local i; for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }; done; echo -1; }
bad=0
while IFS= read -r hit; do
  file=${hit%%:*}
  from=$(echo "$file" | cut -d/ -f2)
  to=$(echo "$hit" | sed -E 's/.*#include "([a-z]+)\/.*/\1/')
  rf=$(rank "$from"); rt=$(rank "$to")
  if [ "$rf" -lt 0 ]; then echo "unknown layer: $file"; bad=1; continue; fi
  if [ "$rt" -lt 0 ]; then echo "unknown layer in: $hit"; bad=1; continue; fi
  if [ "$rt" -gt "$rf" ]; then echo "upward include: $hit"; bad=1; fi
done < <(grep -rnE '^\s*#\s*include\s+"[a-z]+/' src)
if [ "$bad" -ne 0 ]; then echo "layer check failed"; exit 1; fi
echo "layer check: no upward include"
