#!/usr/bin/env bash
# What the portable folder's test lets the program take from outside the folder, on loader logs
# as a desktop gives them: the base system's own choices pass, whoever their libraries are; a
# library the folder ships, or one the program itself needs that is not of the base system,
# fails.
set -uo pipefail
folder=$(mktemp -d /tmp/onderia-loader-checks.XXXXXX)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/lib" "$folder/plugins/platforms"
touch "$folder/lib/libQt6Core.so.6" "$folder/lib/libQt6DBus.so.6" "$folder/lib/libicuuc.so.72"
fail() {
    echo "$*"
    exit 1
}
source "$(dirname "$0")/loader_checks.sh"

sys=/usr/lib/x86_64-linux-gnu
# $1: expected (pass or fail); $2: case; $3: "NAME LOADER" lines; $4: paths loaded from outside.
expect() {
    local want=$1 what=$2 said got
    printf '%s\n' "$3" >"$folder/loads"
    said=$( (check_loaded "$what" "$folder/loads" <<<"$4") 2>&1) && got=pass || got=fail
    if [ "$got" != "$want" ]; then
        echo "FAIL: $what: expected $want, got $got${said:+: $said}"
        failures=$((failures + 1))
    else
        echo "ok: $what ($got)"
    fi
}
failures=0

expect pass "a desktop's name service and D-Bus security libraries" \
    "libQt6Core.so.6 $folder/onderia
libdbus-1.so.3 $folder/lib/libQt6DBus.so.6
libapparmor.so.1 $sys/libdbus-1.so.3
libaudit.so.1 $sys/libdbus-1.so.3
libcap-ng.so.0 $sys/libaudit.so.1
libselinux.so.1 $sys/libdbus-1.so.3
libnss_systemd.so.2 $sys/libc.so.6
libcap.so.2 $sys/libnss_systemd.so.2" \
    "$sys/libc.so.6
$sys/libdbus-1.so.3
$sys/libapparmor.so.1
$sys/libaudit.so.1
$sys/libcap-ng.so.0
$sys/libselinux.so.1
$sys/libnss_systemd.so.2
$sys/libcap.so.2"

expect fail "a library the program needs that is not of the base system" \
    "libQt6Core.so.6 $folder/onderia
libpcre2-16.so.0 $folder/lib/libQt6Core.so.6" \
    "$sys/libc.so.6
$sys/libpcre2-16.so.0"

expect fail "a plugin that takes the system's Qt" \
    "libQt6Core.so.6 $folder/plugins/platforms/libqxcb.so" \
    "$sys/libQt6Core.so.6"

expect fail "the folder's ICU taken from outside through a base library" \
    "libdbus-1.so.3 $folder/lib/libQt6DBus.so.6
libicuuc.so.72 $sys/libdbus-1.so.3" \
    "$sys/libdbus-1.so.3
$sys/libicuuc.so.72"

# The program's own loader log among those of the processes it started: a session bus that
# D-Bus autolaunched takes the system's libraries, the folder's zstd among them, in a process of
# its own; the program itself taking the folder's library from outside is still caught.
mkdir -p "$folder/logs"
printf '%s\n' "       100:	file=libQt6Core.so.6 [0];  needed by $folder/onderia [0]" \
    "       100:	file=libzstd.so.1 [0];  needed by $folder/lib/libQt6Core.so.6 [0]" \
    "       100:	file=libc.so.6 [0];  needed by $folder/onderia [0]" \
    "       100:	calling init: $sys/libc.so.6" \
    "       100:	calling init: $folder/lib/libzstd.so.1" >"$folder/logs/ld.100"
printf '%s\n' "       200:	file=libzstd.so.1 [0];  needed by /usr/bin/dbus-daemon [0]" \
    "       200:	calling init: $sys/libzstd.so.1" >"$folder/logs/ld.200"
printf '%s\n' "       300:	file=libc.so.6 [0];  needed by /usr/bin/timeout [0]" >"$folder/logs/ld.300"
touch "$folder/lib/libzstd.so.1"
own=$(program_logs "$folder/onderia" "$folder"/logs/ld.*)
if [ "$own" = "$folder/logs/ld.100" ]; then
    echo "ok: the program's own loader log among its children's"
else
    echo "FAIL: the program's own loader log: expected $folder/logs/ld.100, got ${own:-none}"
    failures=$((failures + 1))
fi
expect pass "a session bus the program started, in its own process" \
    "$(sed -n 's/.*file=\([^ ]*\) \[[0-9]*\];  needed by \([^ ]*\) .*/\1 \2/p' "$own")" \
    "$(sed -n 's/.*calling init: //p' "$own" | grep -v "^$folder/")"
expect fail "the program itself taking the folder's zstd from outside" \
    "libzstd.so.1 $folder/lib/libQt6Core.so.6" \
    "$sys/libzstd.so.1"

[ "$failures" -eq 0 ] && echo "PASS" || exit 1
