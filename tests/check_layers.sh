#!/usr/bin/env bash
# Fails when a source folder includes a header of a layer above it.
set -u
src=${1:?usage: check_layers.sh SRC_DIR}
declare -A allowed=(
  [platform]="platform"
  [foundation]="platform foundation"
  [numerics]="platform foundation numerics"
  [model]="platform foundation numerics model"
  [formats/mesh]="platform foundation numerics model formats/mesh"
  [formats/results]="platform foundation numerics model formats/mesh formats/results"
  [conditions]="platform foundation numerics model formats/mesh conditions"
  [slurry]="platform foundation numerics model formats/mesh conditions slurry"
  [cnc]="platform foundation numerics model formats/mesh cnc"
  [surface]="platform foundation numerics model formats/mesh surface"
  [factory]="platform foundation numerics model formats/mesh formats/results conditions slurry cnc surface factory"
  [view]="platform foundation numerics model view"
  [view/qt]="platform foundation numerics model view view/qt"
  [app]="platform foundation numerics model formats/mesh formats/results conditions slurry cnc surface factory view view/qt app"
)
# The layer of a path below src, into REPLY rather than printed: a command substitution would
# start a subshell for every file and include, and the check runs over thousands of them.
layer_of() {
  case "$1" in
    formats/*|view/qt/*) local rest=${1#*/}; REPLY="${1%%/*}/${rest%%/*}" ;;
    *) REPLY=${1%%/*} ;;
  esac
}
status=0
while IFS= read -r file; do
  rel=${file#"$src"/}
  layer_of "$rel"; layer=$REPLY
  [ -n "${allowed[$layer]+x}" ] || { echo "unknown layer folder: $rel"; status=1; continue; }
  while IFS= read -r inc; do
    layer_of "$inc"; target=$REPLY
    case " ${allowed[$layer]} " in
      *" $target "*) ;;
      *) [ -d "$src/$target" ] && { echo "$rel includes $inc (layer $target above $layer)"; status=1; } ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\/[^"]*\)".*/\1/p' "$file")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \))
[ $status -eq 0 ] && echo "layering ok"
exit $status
