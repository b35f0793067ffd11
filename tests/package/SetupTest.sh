#!/usr/bin/env bash
# scripts/setup.sh against a pretend dpkg database: stand-ins for dpkg,
# dpkg-query, apt-get and sudo record what set-up asks of them, so that no
# package is installed. Usage: SetupTest.sh SETUP_SCRIPT
set -euo pipefail

setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fake="$work/bin"
mkdir -p "$fake"

# The pretend database: one "name arch" line per installed instance.
cat >"$fake/dpkg-query" <<'EOF'
#!/usr/bin/env bash
# Only the form set-up uses: dpkg-query -W -f=FORMAT NAME
format=${2#-f=}
found=1
while read -r name arch; do
  if [[ "$name" == "$3" ]]; then
    line=${format//'${db:Status-Status}'/installed}
    printf '%b' "${line//'${Architecture}'/$arch}"
    found=0
  fi
done <"$FAKE_STATE/installed"
exit "$found"
EOF
cat >"$fake/dpkg" <<'EOF'
#!/usr/bin/env bash
case "$1" in
  --print-architecture) echo amd64 ;;
  --print-foreign-architectures) cat "$FAKE_STATE/foreign" ;;
  *) echo "dpkg $*" >>"$FAKE_STATE/calls" ;;
esac
EOF
cat >"$fake/apt-get" <<'EOF'
#!/usr/bin/env bash
echo "apt-get $*" >>"$FAKE_STATE/calls"
EOF
cat >"$fake/sudo" <<'EOF'
#!/usr/bin/env bash
exec "$@"
EOF
chmod +x "$fake"/*

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Runs set-up with the given installed instances; sets status and calls.
run_setup() { # "installed lines" "foreign architectures" group...
  export FAKE_STATE="$work/state"
  rm -rf "$FAKE_STATE"
  mkdir -p "$FAKE_STATE"
  printf '%s\n' "$1" >"$FAKE_STATE/installed"
  printf '%s' "$2" >"$FAKE_STATE/foreign"
  : >"$FAKE_STATE/calls"
  shift 2
  status=0
  PATH="$fake:$PATH" "$setup" "$@" >"$work/out" 2>&1 || status=$?
  calls=$(cat "$FAKE_STATE/calls")
}

# Every package of every group, each installed for amd64 and i386.
everything_twice() {
  local package
  for package in $(PATH="$fake:$PATH" "$setup" --list build test package bench fuzz i386 windows); do
    echo "${package%%:*} amd64"
    echo "${package%%:*} i386"
  done
}

# A package installed for two architectures is installed: nothing to do.
run_setup "$(everything_twice)" "i386" test
[[ $status == 0 ]] || fail "two architectures: status $status: $(cat "$work/out")"
[[ -z "$calls" ]] || fail "two architectures: set-up called: $calls"

# Installed for i386 only, a native package is missing.
run_setup "$(everything_twice | grep -vx 'cmake amd64')" "i386" build
[[ $status == 0 ]] || fail "foreign only: status $status"
grep -qx "apt-get install -y --no-install-recommends cmake" <<<"$calls" ||
  fail "foreign only: cmake not installed: $calls"

# The build group brings neither the test tools nor the benchmark library.
run_setup "" "" build
for package in valgrind libgtest-dev libgmock-dev libbenchmark-dev; do
  if grep -q "install.* $package\( \|$\)" <<<"$calls"; then
    fail "build group installs $package"
  fi
done
grep -q "install.* libpng-dev\( \|$\)" <<<"$calls" || fail "build group lacks libpng-dev: $calls"

# An i386 package enables i386 before the package lists are read.
run_setup "$(everything_twice | grep -vx 'libpng-dev i386')" "" i386
expected=$'dpkg --add-architecture i386\napt-get update\napt-get install -y --no-install-recommends libpng-dev:i386'
[[ "$calls" == "$expected" ]] || fail "i386: calls were: $calls"

# An unknown group is a usage error and installs nothing.
run_setup "" "" no-such-group
[[ $status == 2 && -z "$calls" ]] || fail "unknown group: status $status, calls $calls"

if ((failures > 0)); then
  exit 1
fi
echo "setup: all cases passed"
