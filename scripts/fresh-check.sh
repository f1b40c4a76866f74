#!/usr/bin/env bash
# Runs README's two set-up commands the way a new user would, on a new Debian 12 root: a
# minimal debootstrap with git and ca-certificates, the project cloned in, everything run as
# root. Tests that pass only because the developer's machine carries extra fonts, themes or
# locales fail here. Run it after any change to set-up, pictures or end-to-end tests.
#
#   sudo bash scripts/fresh-check.sh [ROOT_FOLDER]     (default: build-fresh/ in the project)
#
# Keeps the root for a second run (then only the project is cloned anew); delete the folder
# to start from nothing. Prints how long each command took.
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
root=${1:-$project/build-fresh}
root=$(mkdir -p "$root" && cd "$root" && pwd)

[ "$(id -u)" -eq 0 ] || { echo "fresh-check.sh: run as root (debootstrap, chroot, mount)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "fresh-check.sh: needs debootstrap (apt-get install debootstrap)" >&2; exit 1; }

if [ ! -x "$root/usr/bin/git" ]; then
  debootstrap --variant=minbase --include=git,ca-certificates bookworm "$root" \
    http://deb.debian.org/debian
fi

mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
mount_in() { # type-or-bind source target
  mkdir -p "$root$3"
  if [ "$1" = bind ]; then mount --bind "$2" "$root$3"; else mount -t "$1" "$2" "$root$3"; fi
  mounted+=("$root$3")
}
mount_in proc proc /proc
mount_in sysfs sys /sys
mount_in bind /dev /dev
mount_in devpts devpts /dev/pts
mount_in tmpfs tmpfs /dev/shm
cp /etc/resolv.conf "$root/etc/resolv.conf"

# The project as a clean clone of what is committed, and the shared documents beside it when
# this checkout has them.
rm -rf "$root/root/project"
git clone -q "$project" "$root/root/project"
if [ -d "$project/../shared" ]; then
  rm -rf "$root/root/shared"
  cp -r "$project/../shared" "$root/root/shared"
fi

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /root/project && $1"
}

status=0
# The start command: with no display here, it must build the programs and then say plainly
# that the window cannot be shown.
echo "== bash scripts/start.sh"
start=$(date +%s)
in_root "bash scripts/start.sh" >"$root/root/start.log" 2>&1 || true
tail -n 3 "$root/root/start.log"
if [ -x "$root/root/project/build/windows/rotekar" ] && [ -x "$root/root/project/build/cli/rotekar-calc" ]; then
  echo "== bash scripts/start.sh: built and started in $(($(date +%s) - start)) s"
else
  echo "== bash scripts/start.sh: FAILED to build in $(($(date +%s) - start)) s"
  status=1
fi

echo "== bash scripts/test.sh"
start=$(date +%s)
if in_root "bash scripts/test.sh"; then result=passed; else result="FAILED ($?)"; status=1; fi
echo "== bash scripts/test.sh: $result in $(($(date +%s) - start)) s"
exit $status
