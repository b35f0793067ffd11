#!/usr/bin/env bash
# Installs the Debian packages that a task needs, only those not installed
# yet:  scripts/setup.sh [GROUP...]   (default: build)
#       scripts/setup.sh --list GROUP...   prints the groups' packages
# With nothing missing it changes nothing and needs no root, so any user can
# run the scripts that call it; installing uses sudo when not run as root.
# shellcheck disable=SC2034 # the group_ lists are read through "group_$name"
set -euo pipefail

# One list per group: add a package to the group whose commands need it.
# A name:arch package makes set-up enable that foreign architecture first.
group_build=(
  build-essential cmake ninja-build pkg-config
  libpng-dev libzbar-dev libqrencode-dev libjpeg62-turbo-dev
)
group_test=(libgtest-dev libgmock-dev valgrind)
group_package=(dpkg-dev file) # cpack -G DEB: dpkg-shlibdeps, and file to find binaries
group_bench=(libbenchmark-dev)
group_fuzz=(clang libclang-rt-14-dev)
group_i386=(
  g++-multilib libc6-dbg:i386
  libpng-dev:i386 libqrencode-dev:i386 libzbar0:i386 libgtest-dev:i386
  libjpeg62-turbo-dev:i386
)
group_windows=(
  g++-mingw-w64-i686 wine wine32:i386
  autoconf automake libtool autopoint dpkg-dev # apt-get source, then build
)

# The groups each group builds on.
declare -A includes=(
  [build]="" [package]="" [test]="build package" [bench]=build [fuzz]=build
  [i386]=test [windows]=build
)

usage() {
  local names
  names=$(compgen -A variable group_ | sed 's/^group_//' | tr '\n' ' ')
  echo "usage: $0 [--list] [GROUP...]  groups: $names" >&2
  exit 2
}

# Prints the packages of a group and of the groups it builds on.
packages_of() { # group
  local base
  for base in ${includes[$1]}; do
    packages_of "$base"
  done
  local -n list="group_$1"
  printf '%s\n' "${list[@]}"
}

native=$(dpkg --print-architecture)

# dpkg-query prints one line per installed architecture of a name, so the
# status must be matched line by line. An unqualified name means the native
# architecture, or "all" for a package without one.
is_installed() { # package[:arch]
  local name=${1%%:*} arch=$native lines
  if [[ "$1" == *:* ]]; then
    arch=${1#*:}
  fi
  lines=$(dpkg-query -W -f='${db:Status-Status} ${Architecture}\n' "$name" 2>/dev/null) || return 1
  grep -qxE "installed ($arch|all)" <<<"$lines"
}

# Foreign architectures that the missing packages need and dpkg lacks.
architectures_to_add() { # package...
  local package arch enabled
  enabled=$(dpkg --print-foreign-architectures)
  for package in "$@"; do
    arch=${package#*:}
    if [[ "$package" == *:* && "$arch" != "$native" ]] &&
      ! grep -qx "$arch" <<<"$enabled"; then
      echo "$arch"
    fi
  done | sort -u
}

# Sets sudo, the command prefix that runs a command as root.
find_root() {
  if [[ $(id -u) -eq 0 ]]; then
    sudo=()
  elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "setup: run as root to install ${missing[*]}" >&2
    exit 1
  fi
}

as_root() {
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "$@"
}

list_only=false
if [[ "${1:-}" == --list ]]; then
  list_only=true
  shift
fi
groups=("$@")
if ((${#groups[@]} == 0)); then
  groups=(build)
fi
wanted=()
for group in "${groups[@]}"; do
  [[ -v "includes[$group]" ]] || usage
  mapfile -t -O "${#wanted[@]}" wanted < <(packages_of "$group")
done
if $list_only; then
  printf '%s\n' "${wanted[@]}" | sort -u
  exit 0
fi

missing=()
for package in $(printf '%s\n' "${wanted[@]}" | sort -u); do
  if ! is_installed "$package"; then
    missing+=("$package")
  fi
done
if ((${#missing[@]} == 0)); then
  echo "setup: the packages for ${groups[*]} are installed" >&2
  exit 0
fi

find_root
for arch in $(architectures_to_add "${missing[@]}"); do
  echo "setup: adding architecture $arch" >&2
  as_root dpkg --add-architecture "$arch"
done
echo "setup: installing ${missing[*]}" >&2
as_root apt-get update >&2
as_root apt-get install -y --no-install-recommends "${missing[@]}" >&2
