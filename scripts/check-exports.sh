#!/usr/bin/env bash
# Checks that each shared library exports exactly the functions its public
# header declares with the library's export macro, by their plain names.
#
#   scripts/check-exports.sh <include dir> <library file>...
#
# A library file is libNAME.so[.N...] (ELF, read with nm -D) or NAME.dll (PE,
# read from the export table that objdump -p prints); its header is
# <include dir>/NAME.h, and the export macro is the one that header defines as
# __declspec(dllexport). Prints the differences and fails when there are any.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 <include dir> <library file>..." >&2
  exit 2
fi
include_dir="$1"
shift

objdump_for_pe="objdump"
if command -v x86_64-w64-mingw32-objdump >/dev/null; then
  objdump_for_pe="x86_64-w64-mingw32-objdump"
fi

# The functions a header declares with its export macro: the identifier
# before the first parenthesis of each line that starts with the macro.
declared() {
  local header="$1" macro
  macro="$(sed -nE 's/^#[[:space:]]*define[[:space:]]+([A-Z0-9_]+_API)[[:space:]]+__declspec\(dllexport\).*/\1/p' "$header" | head -n 1)"
  if [ -z "$macro" ]; then
    echo "no export macro defined in $header" >&2
    return 1
  fi
  sed -nE "s/^${macro}[[:space:]][^(]*[^A-Za-z0-9_(]([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*\(.*/\1/p" "$header"
}

# The names in the dynamic symbol table (ELF) or the export table (PE).
exported() {
  local library="$1"
  case "$library" in
    *.dll)
      "$objdump_for_pe" -p "$library" |
        sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
        sed -nE 's/^[[:space:]]*\[[[:space:]]*[0-9]+\][[:space:]]+([^[:space:]]+).*/\1/p' ;;
    *)
      nm -D --defined-only "$library" | awk 'NF >= 3 { print $3 }' ;;
  esac
}

status=0
for library in "$@"; do
  file="$(basename "$library")"
  case "$file" in
    *.dll) name="${file%.dll}" ;;
    lib*.so*) name="${file#lib}"; name="${name%%.so*}" ;;
    *) echo "$library: not a .so or .dll" >&2; status=1; continue ;;
  esac
  header="$include_dir/$name.h"
  if [ ! -f "$header" ]; then
    echo "$library: no header $header" >&2
    status=1
    continue
  fi
  want="$(declared "$header" | sort -u)"
  have="$(exported "$library" | sort -u)"
  if [ "$want" = "$have" ]; then
    echo "$file: exports exactly the $(printf '%s\n' "$want" | grep -c .) functions of $name.h"
  else
    echo "$file: exports differ from $name.h (< declared only, > exported only):" >&2
    diff <(printf '%s\n' "$want") <(printf '%s\n' "$have") | grep '^[<>]' >&2 || true
    status=1
  fi
done
exit $status
