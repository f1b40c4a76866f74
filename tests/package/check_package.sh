#!/usr/bin/env bash
# Builds the Debian package from a built tree and checks it the way a packager would:
# lintian (errors, warnings and information tags all count), hardening-check on both
# programs, the menu entry and the AppStream data.
# Usage: check_package.sh CPACK BUILD_DIR WORK_DIR
set -euo pipefail
cpack=$1 build=$2 work=$3

rm -rf "$work"
mkdir -p "$work"
if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
debs=("$work"/rotekar_*.deb)
deb=${debs[0]}
echo "package: $(basename "$deb")"

lintian --fail-on error,warning,info --info "$deb" 2> >(grep -v 'running with root privileges' >&2)

root="$work/root"
dpkg-deb --extract "$deb" "$root"
# Control flow protection is left out: Debian 12's C library start files carry no IBT or
# SHSTK note, so no program linked on it can have one.
hardening-check --nocfprotection "$root/usr/bin/rotekar-calc"
hardening-check --nocfprotection "$root/usr/bin/rotekar-report"
# The report program and its page are installed, and it reports from the installed example.
test -f "$root/usr/share/man/man1/rotekar-report.1.gz"
test -f "$root/usr/share/doc/rotekar/examples/job.json"
"$root/usr/bin/rotekar-report" "$root/usr/share/doc/rotekar/examples/job.json" -o "$work/report.pdf"
# The job window's program (it reads and prints through fortified calls, as the two above do)
# and its page; its import needs no display.
hardening-check --nocfprotection "$root/usr/bin/rotekar-job"
test -f "$root/usr/share/man/man1/rotekar-job.1.gz"
env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/rotekar-job" --register "$work/register.sqlite" \
  --import "$root/usr/share/doc/rotekar/examples/job.json"
# The windowed program's only libc calls that fortify could guard are memcpy, memmove and
# memset with sizes known at run time (inside Qt's containers), which fortify cannot check;
# lintian leaves these out of its fortify check for that reason, and so does this one.
hardening-check --nocfprotection --nofortify "$root/usr/bin/rotekar"
unguarded=$(hardening-check --verbose "$root/usr/bin/rotekar" |
  sed -n 's/^[[:space:]]*unprotected: //p' | grep -v -x -E 'memcpy|memmove|memset' || true)
if [ -n "$unguarded" ]; then
  echo "rotekar calls libc functions without fortify: $unguarded"
  exit 1
fi
desktop-file-validate "$root/usr/share/applications/rotekar.desktop"
desktop-file-validate "$root/usr/share/applications/rotekar-job.desktop"
appstreamcli validate --pedantic --no-net "$root"/usr/share/metainfo/*.metainfo.xml
