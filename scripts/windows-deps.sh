#!/usr/bin/env bash
# Builds the library's dependencies for i686-w64-mingw32 as DLLs into a
# prefix: zlib, libpng, libqrencode, zbar and (for the tool) libjpeg from
# Debian 12's source packages, the project's iconv (zbar needs one; mingw has none) and
# GoogleTest from the libgtest-dev sources, for the tests.
#
#   scripts/windows-deps.sh [CACHE]   prints the prefix as its last line
#
# CACHE defaults to $XDG_CACHE_HOME/brevane/windows-deps. Everything lives in
# one folder of it named by the pinned versions, so a second run reuses the
# downloads and builds. apt runs on a private sources list, lists and cache:
# the machine's apt configuration is left alone.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
triple=i686-w64-mingw32
toolchain="$root/cmake/toolchains/$triple.cmake"
jobs=${BREVANE_JOBS:-$(nproc)}

# package version sha256-of-its-.dsc patches(yes: apply debian/patches)
# qrencode's packaging tarball is not downloadable from the mirror; its
# upstream tarball is all the build needs.
pins=(
  "zlib 1:1.2.13.dfsg-1 3fa1e6b2fc525062aa88207dda52fed8e045373c809d362fe8a2bfbf7cf515a8 yes"
  "libpng1.6 1.6.39-2+deb12u5 7b86211030a34deb6b0a2cd7e1d9db0fe92443fd30cab537fb89b1e7f7c9f188 yes"
  "qrencode 4.1.1-1 97439930171a11d0dbbdc18ba3c2cbea9bb974a08638e01a7c8fd6f09962dfc2 no"
  "zbar 0.23.92-7+deb12u1 e49f0116d235cc50dcfafa1053292ccf8d0d75b21fa9b5afb00e3f0894d3d5e0 yes"
  "libjpeg-turbo 1:2.1.5-2 d718ead0dfbcbc8523665c02a7f7152e31039ded641d022868722623bb3b486d yes"
)

step() { printf '=== windows-deps: %s\n' "$*" >&2; }
fail() { printf 'windows-deps: %s\n' "$*" >&2; exit 1; }

gtest_version=$(dpkg-query -W -f='${Version}\n' libgtest-dev 2>/dev/null | head -n 1)
[[ -n "$gtest_version" && -d /usr/src/googletest ]] ||
  fail "libgtest-dev is not installed (its sources build GoogleTest)"

cache_key() {
  local pin key=""
  for pin in "${pins[@]}"; do
    read -r name version _ <<<"$pin"
    key+="${name}-${version#*:}_" # no epoch: a colon in a path upsets make
  done
  echo "${key}gtest-$gtest_version"
}

cache=${1:-${XDG_CACHE_HOME:-$HOME/.cache}/brevane/windows-deps}
dir="$cache/$(cache_key)"
apt_dir="$dir/apt"
downloads="$dir/downloads"
sources="$dir/src"
builds="$dir/build"
prefix="$dir/prefix"
mkdir -p "$apt_dir" "$downloads" "$sources" "$builds" "$prefix"

# The mirror the machine already uses, from its first deb822 URIs line.
mirror() {
  local file=/etc/apt/sources.list.d/debian.sources uri
  uri=$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p' "$file" 2>/dev/null | head -n 1)
  echo "${uri:-http://deb.debian.org/debian}"
}

apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=root"
)

private_apt_update() {
  [[ -f "$apt_dir/updated" ]] && return
  step "apt: private source index from $(mirror) (bookworm)"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $(mirror) bookworm main" \
    >"$apt_dir/sources.list"
  apt-get "${apt_options[@]}" update >&2
  touch "$apt_dir/updated"
}

# 'URI' name size SHA256:hash, one line per file of the source package.
source_uris() { # package version
  apt-get "${apt_options[@]}" source --print-uris "$1=$2" 2>/dev/null | grep "^'"
}

download() { # uri file sha256
  if [[ -f "$downloads/$2" ]] && echo "$3  $downloads/$2" | sha256sum -c --quiet - >/dev/null 2>&1; then
    return
  fi
  step "download $2"
  /usr/lib/apt/apt-helper "${apt_options[@]}" download-file "$1" "$downloads/$2" "SHA256:$3" >&2
}

# "sha256 file" for each file that the .dsc lists.
dsc_files() { # dsc
  sed -n '/^Checksums-Sha256:/,/^[^ ]/p' "$downloads/$1" | awk 'NF == 3 { print $1, $3 }'
}

# Downloads the pinned .dsc, then the files it lists that the build uses,
# each checked against the .dsc's sum; files already here that match are
# kept, so a former run's downloads serve even when the mirror has moved on.
fetch() { # package version dsc-sha256 patches
  step "sources of $1 $2"
  local dsc="${1}_${2#*:}.dsc" pool="" uri file sum
  while read -r uri file _; do
    [[ "$file" == "$dsc" ]] && pool=$(dirname "${uri//\'/}")
  done < <(source_uris "$1" "$2")
  if [[ -z "$pool" && ! -f "$downloads/$dsc" ]]; then
    fail "$1 $2 is not on the mirror"
  fi
  download "$pool/$dsc" "$dsc" "$3"
  while read -r sum file; do
    if [[ "$file" == *.debian.tar.* && "$4" != yes ]]; then
      continue
    fi
    download "$pool/$file" "$file" "$sum"
  done < <(dsc_files "$dsc")
}

# Unpacks the upstream tarball and applies Debian's patch series.
unpack() { # package version patches
  local tree="$sources/$1"
  [[ -f "$tree.unpacked" ]] && return
  step "unpack $1 $2"
  rm -rf "$tree" && mkdir -p "$tree"
  tar -xf "$(ls "$downloads"/"$1"_*.orig.tar.*)" -C "$tree" --strip-components=1
  if [[ "$3" == yes ]]; then
    tar -xf "$(ls "$downloads"/"$1"_*.debian.tar.*)" -C "$tree"
    local patch
    while read -r patch; do
      [[ -z "$patch" || "$patch" == \#* ]] && continue
      patch -d "$tree" -p1 --quiet <"$tree/debian/patches/$patch"
    done <"$tree/debian/patches/series"
  fi
  touch "$tree.unpacked"
}

# Runs a build once: a stamp marks it done.
once() { # name command...
  local name=$1
  shift
  if [[ -f "$builds/$name.done" ]]; then
    step "$name: built before, reused"
    return
  fi
  step "build $name"
  "$@"
  touch "$builds/$name.done"
}

cmake_build() { # name source [cmake options...]
  local name=$1 src=$2
  shift 2
  cmake -S "$src" -B "$builds/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DBREVANE_WINDOWS_DEPS="$prefix" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >&2
  cmake --build "$builds/$name" -j "$jobs" >&2
  cmake --install "$builds/$name" >&2
}

configure_build() { # name source [configure options...]
  local name=$1 src=$2
  shift 2
  rm -rf "${builds:?}/$name" && mkdir -p "$builds/$name"
  (
    cd "$builds/$name"
    "$src/configure" --host="$triple" --prefix="$prefix" --enable-shared --disable-static \
      CC="$triple-gcc-posix" CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" \
      PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" "$@" >&2
    make -j "$jobs" >&2
    make install >&2
  )
}

# The upstream tree takes zlib1.rc from its win32 folder, which the Debian
# tarball leaves out; windres needs a VERSIONINFO block, not an empty file.
build_zlib() {
  local src="$sources/zlib"
  mkdir -p "$src/win32"
  cat >"$src/win32/zlib1.rc" <<'EOF'
1 VERSIONINFO
FILEVERSION 1,2,13,0
PRODUCTVERSION 1,2,13,0
BEGIN
END
EOF
  cmake_build zlib "$src" -DINSTALL_PKGCONFIG_DIR="$prefix/lib/pkgconfig"
  # zlib.pc and libpng's configure link -lz; CMake names the import library
  # after its target. A static twin would let a link pick the wrong one.
  cp "$prefix/lib/libzlib.dll.a" "$prefix/lib/libz.dll.a"
  rm -f "$prefix/lib/libzlibstatic.a"
}

build_libpng() {
  configure_build libpng "$sources/libpng1.6"
}

build_qrencode() {
  configure_build qrencode "$sources/qrencode" --without-tools --enable-thread-safety
}

# zbar's tarball has no configure script. Only the image scanner is built.
build_zbar() {
  local src="$sources/zbar"
  (cd "$src" && autoreconf -fi >&2)
  configure_build zbar "$src" --disable-video --disable-doc --without-x --without-xshm \
    --without-xv --without-gtk --without-qt --without-python --without-java \
    --without-imagemagick --without-graphicsmagick --without-dbus --without-jpeg \
    --with-libiconv-prefix="$prefix"
}

# Without SIMD: that would need nasm, for a tool that reads a JPEG at most.
build_libjpeg() {
  cmake_build libjpeg "$sources/libjpeg-turbo" -DENABLE_STATIC=OFF -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
}

build_gtest() {
  cmake_build googletest /usr/src/googletest -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF
}

main() {
  step "cache $dir"
  private_apt_update
  local pin name version sum patches
  for pin in "${pins[@]}"; do
    read -r name version sum patches <<<"$pin"
    fetch "$name" "$version" "$sum" "$patches"
    unpack "$name" "$version" "$patches"
  done
  once zlib build_zlib
  once libpng build_libpng
  once qrencode build_qrencode
  # The iconv is the project's own: built every run, it is quick and its
  # interface stays put, so zbar's build need not follow it.
  # Its build folder starts afresh, since a cache shared by several clones
  # would otherwise hold one configured for another clone's sources.
  step "build iconv (project sources)"
  rm -rf "${builds:?}/iconv"
  cmake_build iconv "$root/win32/iconv"
  once zbar build_zbar
  once libjpeg build_libjpeg
  once googletest build_gtest
  step "prefix ready"
  echo "$prefix"
}

main
