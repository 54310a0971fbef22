#!/usr/bin/env bash
# Checks that a plug-in binary can be copied to another machine on its own:
# it needs no FFTW or expat at run time, has no text relocations, and exports
# exactly the format's entry points (nothing of JUCE, FFTW, expat or the
# embedded resources that could bind to another plug-in's copy in the same
# host process).
#
#   check-bundle-binary.sh BINARY SYMBOL...
set -euo pipefail
binary=$1
shift
expected=$(printf '%s\n' "$@" | sort)
failed=0

if [[ ! -f $binary ]]; then
    echo "FAIL: $binary does not exist"
    exit 1
fi

needed=$(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for library in fftw expat; do
    if grep -qi "$library" <<<"$needed"; then
        echo "FAIL: $binary needs $library at run time:"
        grep -i "$library" <<<"$needed"
        failed=1
    fi
done

if readelf -d "$binary" | grep -q TEXTREL; then
    echo "FAIL: $binary has text relocations"
    failed=1
fi

if ! ldd "$binary" >/dev/null 2>&1 || ldd "$binary" | grep -q "not found"; then
    echo "FAIL: $binary has unresolved libraries:"
    ldd "$binary" | grep "not found" || true
    failed=1
fi

exported=$(nm -D --defined-only "$binary" | awk '{print $3}' | sort)
if [[ $exported != "$expected" ]]; then
    echo "FAIL: $binary exports other symbols than its entry points:"
    diff <(echo "$expected") <(echo "$exported") | sed -n 's/^> /  extra:   /p; s/^< /  missing: /p' | head -40
    failed=1
fi

if ((failed == 0)); then
    echo "$binary: self-contained, exports only: $(tr '\n' ' ' <<<"$expected")"
fi
exit $failed
