#!/usr/bin/env bash
# The Windows build, cross-compiled with MinGW-w64 and run under Wine:
#   scripts/windows.sh dist <build dir> <output dir>   program folder and zip
#   scripts/windows.sh test <build dir>                every test, run by CTest under Wine
#   scripts/windows.sh screenshots <build dir> <output dir>
#                                                      the README's Windows screens, rendered under Wine
# Qt for Windows comes from QT_WINDOWS (a prefix folder or the .tar.xz of one), unpacked once
# into the cache folder (ONDERIA_CACHE, default ~/.cache/onderia); without it Qt is built there
# from its sources by scripts/build-qt-mingw.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
action=$1
build=$(realpath -m "$2")
jobs=${JOBS:-2}
cache=${ONDERIA_CACHE:-$HOME/.cache/onderia}

qt_prefix() {
    local given=${QT_WINDOWS:-}
    if [ -n "$given" ] && [ -d "$given/lib/cmake/Qt6" ]; then
        realpath "$given"
        return
    fi
    if [ -n "$given" ] && [ -f "$given" ]; then
        local name dest
        name=$(basename "$given" .tar.xz)
        dest="$cache/$name"
        if [ ! -f "$dest/.unpacked" ]; then
            echo "Unpacking $given into $dest" >&2
            rm -rf "$dest" "$dest.tmp"
            mkdir -p "$dest.tmp"
            tar -C "$dest.tmp" -xJf "$given"
            mv "$dest.tmp"/* "$dest"
            rmdir "$dest.tmp"
            touch "$dest/.unpacked"
        fi
        echo "$dest"
        return
    fi
    [ -n "$given" ] && { echo "QT_WINDOWS=$given is neither a Qt prefix nor an archive" >&2; exit 1; }
    local dest="$cache/qt-6.4.2-mingw-x86_64"
    if [ ! -f "$dest/.built" ]; then
        echo "No prebuilt Qt for Windows given (QT_WINDOWS): building it into $dest" >&2
        PREFIX="$dest" WORK="$cache/qt-mingw-work" OUT="$cache/qt-6.4.2-mingw-x86_64.tar.xz" \
            JOBS="$jobs" bash "$here/scripts/build-qt-mingw.sh" "${QT_SOURCES:-$here/../shared/toolchains/qt-mingw}" >&2
        touch "$dest/.built"
    fi
    echo "$dest"
}

qt=$(qt_prefix)
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr
fi

case "$action" in
dist)
    out=$(realpath -m "$3")
    cmake --build "$build" -j "$jobs" --target onderia_dist_parts
    name=$(cat "$build/dist-name.txt")
    folder="$out/Onderia-windows"
    mkdir -p "$out"
    rm -rf "$folder" "$out/$name.zip"
    cmake --install "$build" --prefix "$folder/Onderia" >"$build/dist-install.log"
    (cd "$folder" && zip -qr -X "$out/$name.zip" Onderia)
    echo "$out/$name.zip"
    ;;
test)
    cmake --build "$build" -j "$jobs"
    cd "$build"
    # The tests that do not pass under Wine yet are named, with what is left, and left out.
    pending=$(grep -v -e '^#' -e '^[[:space:]]*$' "$here/tests/windows-pending.txt" || true)
    exclude=""
    if [ -n "$pending" ]; then
        echo "NOT run under Wine yet (tests/windows-pending.txt):"
        while read -r name why; do
            echo "  $name: $why"
            exclude+="${exclude:+|}^$name\$"
        done <<<"$pending"
    fi
    status=0
    ctest --output-on-failure -j "$jobs" --timeout 1200 ${exclude:+-E "$exclude"} ${CTEST_ARGS:-} ||
        status=$?
    # A case a test program skips (QSKIP) passes for CTest, which would keep its reason to itself.
    skips=$(grep -h '^SKIP   : ' Testing/Temporary/LastTest.log 2>/dev/null || true)
    if [ -n "$skips" ]; then
        echo "Skipped under Wine, with the reasons the tests give:"
        echo "$skips" | sed 's/^/  /'
    else
        echo "No test case skipped under Wine."
    fi
    exit "$status"
    ;;
screenshots)
    # The screenshot tool of this build, run as the tests run: in the build's Wine prefix, on the
    # offscreen platform with the fonts beside the build's programs (Wine hands no QT_* variable
    # to a Windows program, but strips WINE from WINEQT_* ones). Each group renders more screens
    # than the README shows: they go to a scratch folder, and only the README's are kept.
    out=$(realpath -m "$3")
    cmake --build "$build" -j "$jobs" --target onderia_screenshots wineprefix
    cache_var() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
    wine=$(cache_var WINE64_EXECUTABLE)
    [ -x "$wine" ] || { echo "the build found no Wine (WINE64_EXECUTABLE)" >&2; exit 1; }
    qt_bin=$(realpath "$(cache_var Qt6Core_DIR)/../../../bin")
    gcc_bin=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
    shots=$(mktemp -d "$build/screenshots.XXXXXX")
    trap 'rm -rf "$shots"' EXIT
    for group in start fleetcard rentals history board stats backup; do
        env WINEPREFIX="$build/wineprefix" WINEDEBUG=-all \
            WINEQT_QPA_PLATFORM=offscreen WINEQT_QPA_FONTDIR="Z:$build/fonts" \
            WINEQT_FORCE_STDERR_LOGGING=1 \
            WINEPATH="Z:$qt_bin;Z:$gcc_bin;Z:/usr/x86_64-w64-mingw32/lib" \
            "$wine" "$build/onderia_screenshots.exe" "Z:$shots" "$group" >/dev/null
    done
    # Printed pages come as <name>@<page>.pdf (no pdftoppm under Wine): pictures made here.
    for pdf in "$shots"/*@*.pdf; do
        [ -e "$pdf" ] || continue
        base=$(basename "$pdf" .pdf)
        pdftoppm -png -r 80 -f "${base#*@}" -l "${base#*@}" -singlefile "$pdf" "$shots/${base%@*}"
    done
    screens="login start-menu fleet-card-available pickup-loaded history-summary board
             pickup-expected-return stats-season stats-printed-1 start-menu-reminder
             restore-confirmation"
    for name in $screens; do
        [ -s "$shots/$name.png" ] || { echo "the screenshot tool wrote no $name.png" >&2; exit 1; }
    done
    mkdir -p "$out"
    for name in $screens; do
        cp "$shots/$name.png" "$out/$name.png"
        echo "$out/$name.png"
    done
    ;;
*)
    echo "usage: $0 dist|test|screenshots <build dir> [<output dir>]" >&2
    exit 2
    ;;
esac
