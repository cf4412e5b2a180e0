#!/bin/sh
# Fails when the programs' logic includes a library header that a
# freestanding build does not have.
cd "$1" || exit 2
allowed='^(cstdint|cstddef|climits|cfloat|type_traits|limits|utility|initializer_list|new|cstdarg|version)$'
bad=$(grep -rhoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<[^>]+>' common scrhunt probex orva vidcap 2>/dev/null |
  sed -E 's/.*<([^>]+)>.*/\1/' | sort -u | grep -vE "$allowed")
if [ -n "$bad" ]; then
  echo "hosted headers in the freestanding logic: $bad"
  exit 1
fi
echo "freestanding headers only"
