#!/usr/bin/env bash
# Checks the Debian package on a fresh system of another Debian release:
# debootstrap's minimal system in DIR (made when missing), the package
# installed there with apt from the machine's own Debian mirror, the whole
# end-to-end suite run against its /usr/bin/quorvel on the system's own
# Xvfb, then the package purged. Needs root and the network's Debian mirror.
#   check-distro.sh SUITE DIR DEB E2E_TESTS     (e.g. trixie /tmp/trixie ...)
set -euo pipefail
suite=$1 dir=$2 deb=$3 e2e=$4
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list)
if [ ! -x "$dir/usr/bin/apt-get" ]; then
  command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap >/dev/null
  debootstrap --variant=minbase "$suite" "$dir" "$mirror" >/dev/null
fi
cp /etc/resolv.conf "$dir/etc/resolv.conf"
mkdir -p "$dir/check"
cp "$deb" "$e2e" "$dir/check/"
# The processes and pseudo-terminals the tests use.
mountpoint -q "$dir/proc" || mount -t proc proc "$dir/proc"
mountpoint -q "$dir/dev/pts" || mount --bind /dev/pts "$dir/dev/pts"
# Whatever is still running in the system (an X server a test left) ends
# with the check.
end_system() {
  local pid
  for pid in /proc/[0-9]*; do
    [ "$(readlink "$pid/root" 2>/dev/null)" = "$(cd "$dir" && pwd -P)" ] &&
      kill -KILL "${pid#/proc/}" 2>/dev/null
  done
  umount "$dir/dev/pts" "$dir/proc" 2>/dev/null || true
}
trap end_system EXIT
in_system() { chroot "$dir" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }
echo "distro: $(in_system cat /etc/debian_version) ($suite)"
in_system apt-get update -qq
in_system env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq xvfb xauth libxtst6 \
  "/check/$(basename "$deb")" >/dev/null
in_system dpkg-query -W -f='distro: installed ${Package} ${Version}\n' quorvel
in_system env QUORVEL_PROGRAM=/usr/bin/quorvel "/check/$(basename "$e2e")" --gtest_brief=1
in_system env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq quorvel >/dev/null
in_system test ! -e /usr/bin/quorvel && echo "distro: purged"
