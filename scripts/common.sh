# Shared by scripts/test, scripts/run and scripts/build: installs what is missing, builds both
# trees, and prepares Wine and a display. Source it; it sets ROOT, BUILD and the Wine variables.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# MORVANTA_BUILD lets several work trees or sessions build side by side.
BUILD="${MORVANTA_BUILD:-$ROOT/build}"
JOBS=$(nproc)

# The product is 32-bit (build/win32). Where this machine cannot execute 32-bit code at all (some
# virtual machines refuse every 32-bit program, wine32 included), the same sources are built for
# x86_64 (build/win64) and that build is what runs and is tested under wine64.
if /usr/lib/wine/wine --version >/dev/null 2>&1; then
  WINE_TREE=win32 WINE=/usr/lib/wine/wine WINESERVER=/usr/lib/wine/wineserver32
  export WINEARCH=win32
else
  WINE_TREE=win64 WINE=/usr/lib/wine/wine64 WINESERVER=/usr/lib/wine/wineserver64
  export WINEARCH=win64
fi
export WINEPREFIX="$BUILD/wineprefix-$WINEARCH"
export WINEDEBUG=-all
# No Mono or Gecko prompts: nothing here needs them. No menu entries on this machine's desktop for
# the shortcuts that an installer test makes.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

say() { printf '== %s\n' "$*" >&2; }

need_sudo() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

# install_missing [win32-stage]: the second also brings the emulator that the 32-bit stage runs Wine under.
install_missing() {
  local missing=()
  command -v cmake >/dev/null || missing+=(cmake)
  command -v g++ >/dev/null || missing+=(g++)
  command -v i686-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-i686-posix)
  command -v x86_64-w64-mingw32-g++-posix >/dev/null || missing+=(g++-mingw-w64-x86-64-posix)
  command -v Xvfb >/dev/null || missing+=(xvfb)
  command -v lua5.4 >/dev/null || missing+=(lua5.4)
  command -v python3 >/dev/null || missing+=(python3)
  [ -f /usr/src/googletest/CMakeLists.txt ] || missing+=(googletest)
  [ -e /usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a ] || missing+=(libclang-rt-14-dev)
  command -v clang++ >/dev/null || missing+=(clang)
  command -v clang-format >/dev/null || missing+=(clang-format)
  # The installer, which the Windows trees build and test (and scripts/package hands out).
  command -v makensis >/dev/null || missing+=(nsis)
  local want_wine=0
  [ -x /usr/lib/wine/wine64 ] || want_wine=1
  dpkg -s wine32:i386 >/dev/null 2>&1 || want_wine=1
  [ "$want_wine" = 1 ] && missing+=(wine wine64 wine32:i386)
  local want_qemu=0
  [ "${1:-}" = win32-stage ] && win32_stage_needs_qemu && ! qemu_i386_is_recent && want_qemu=1
  [ ${#missing[@]} = 0 ] && [ "$want_qemu" = 0 ] && return 0
  say "installing: ${missing[*]}${missing[*]:+ }$([ "$want_qemu" = 1 ] && echo qemu-user from bookworm-backports)"
  if [ "$want_wine" = 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    need_sudo dpkg --add-architecture i386
  fi
  [ "$want_qemu" = 1 ] && add_backports_suite
  need_sudo apt-get update -q
  [ ${#missing[@]} = 0 ] || DEBIAN_FRONTEND=noninteractive need_sudo apt-get install -y -q "${missing[@]}"
  # bookworm's own qemu-user (7.2) reserves address space in a way Wine cannot live with. No
  # recommends: they would register qemu's binfmt handlers for the whole machine.
  [ "$want_qemu" = 0 ] ||
    DEBIAN_FRONTEND=noninteractive need_sudo apt-get install -y -q --no-install-recommends qemu-user/bookworm-backports
}

# Where wine32 runs natively the Windows tests already run the 32-bit build, and the 32-bit stage
# has nothing to add; MORVANTA_WIN32_QEMU=1 asks for its emulated pass all the same.
win32_stage_needs_qemu() {
  [ -n "${MORVANTA_WIN32_QEMU:-}" ] || ! /usr/lib/wine/wine --version >/dev/null 2>&1
}

# qemu-i386 of version 10 or later, the first whose user-mode emulation runs Wine's 32-bit side.
qemu_i386_is_recent() {
  local major
  major=$(qemu-i386 --version 2>/dev/null | sed -n 's/^qemu-i386 version \([0-9]*\).*/\1/p')
  [ "${major:-0}" -ge 10 ]
}

# Adds bookworm-backports to apt's sources, from the same mirror as the machine's own bookworm entry
# and signed by Debian's archive key.
add_backports_suite() {
  local sources=/etc/apt/sources.list.d/debian.sources list=/etc/apt/sources.list.d/bookworm-backports.sources
  [ -f "$list" ] && return 0
  local mirror
  mirror=$(awk 'BEGIN { RS = ""; FS = "\n" }
    { uri = ""; bookworm = 0
      for (i = 1; i <= NF; i++) {
        if ($i ~ /^URIs:/) { split($i, field, " "); uri = field[2] }
        if ($i ~ /^Suites:/) { n = split($i, suite, " "); for (j = 2; j <= n; j++) if (suite[j] == "bookworm") bookworm = 1 }
      }
      if (bookworm && uri != "") { print uri; exit } }' "$sources" 2>/dev/null)
  if [ -z "$mirror" ]; then
    say "cannot add bookworm-backports: no bookworm entry in $sources to take the mirror from"
    return 1
  fi
  printf 'Types: deb\nURIs: %s\nSuites: bookworm-backports\nComponents: main\nSigned-By: %s\n' \
    "$mirror" /usr/share/keyrings/debian-archive-keyring.gpg | need_sudo tee "$list" >/dev/null
}

# build_native [TARGET...]: no targets builds all.
build_native() {
  local targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  cmake -S "$ROOT" -B "$BUILD/native" -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build "$BUILD/native" -j "$JOBS" "${targets[@]}"
}

# The libFuzzer targets over the portable core, built with clang under ASan and UBSan.
build_fuzz() {
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD/fuzz" -DCMAKE_BUILD_TYPE=Debug -DMORVANTA_FUZZ=ON >/dev/null
  cmake --build "$BUILD/fuzz" -j "$JOBS"
}

# build_windows TREE [TARGET...]: TREE is win32 (i686) or win64 (x86_64); no targets builds all.
build_windows() {
  local tree=$1 arch=i686 targets=()
  shift
  [ "$tree" = win64 ] && arch=x86_64
  for t in "$@"; do targets+=(--target "$t"); done
  cmake -S "$ROOT" -B "$BUILD/$tree" -DCMAKE_BUILD_TYPE=Release -DMORVANTA_ARCH=$arch \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw.cmake" >/dev/null
  cmake --build "$BUILD/$tree" -j "$JOBS" "${targets[@]}"
}

# The product for Windows machines, and the tree that runs here (the same one where 32-bit runs).
build_product_and_runnable() {
  if [ "$WINE_TREE" = win32 ]; then
    build_windows win32
  else
    build_windows win32 morvanta morvanta-script automation
    build_windows win64
  fi
}

# Starts Xvfb when there is no display; the caller stops it with stop_display.
STARTED_XVFB=
start_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local fifo display
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  STARTED_XVFB=$!
  read -r display <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$display"
  say "no display: started Xvfb on $DISPLAY"
}

stop_display() {
  [ -n "$STARTED_XVFB" ] && kill "$STARTED_XVFB" 2>/dev/null
  STARTED_XVFB=
}

# A private prefix under build/, made once; a user's ~/.wine is never touched.
prepare_wine() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    say "initialising the Wine prefix in $WINEPREFIX (once)"
    mkdir -p "$WINEPREFIX"  # Wine's 32-bit loader under qemu cannot make it itself
    "$WINE" wineboot -i >/dev/null 2>&1
    "$WINESERVER" -w
  fi
  # One server and one set of Wine's own background processes for the whole session: every Wine
  # process after the first starts faster, and none of the background ones holds a test's output open.
  "$WINESERVER" -p 2>/dev/null || true  # already running for this prefix: use that one
  hide_wine_tray_window
  "$WINE" wineboot >/dev/null 2>&1 </dev/null
  start_wine_desktop
}

# Wine's desktop process lives on after the program that needed it first, and keeps that program's
# standard error: started by a test, it would hold the test's output open until ctest gives up.
start_wine_desktop() {
  wine_desktop_running && return 0
  "$WINE" explorer.exe /desktop </dev/null >/dev/null 2>&1 &
  local tries
  for tries in $(seq 100); do
    wine_desktop_running && return 0
    sleep 0.1
  done
  say "Wine's desktop process did not start"
}

# True when this prefix's desktop process runs (other prefixes may have their own).
wine_desktop_running() {
  local process
  for process in /proc/[0-9]*; do
    grep -qa 'explorer.exe./desktop' "$process/cmdline" 2>/dev/null &&
      tr '\0' '\n' <"$process/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && return 0
  done
  return 1
}

# Without a desktop's tray, Wine shows tray icons in a window of its own, which then takes the
# activation that a hiding window gives up; on Windows it goes to the user's next window, where a
# robot run with "-a" types. The icons stay, unseen. Wine's desktop process reads the setting when
# it starts, so the server restarts (saving the registry) once the setting is new.
hide_wine_tray_window() {
  grep -q '^"ShowSystray"="n"' "$WINEPREFIX/user.reg" 2>/dev/null && return 0
  "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v ShowSystray /d n /f >/dev/null 2>&1 </dev/null
  stop_wine
  "$WINESERVER" -p
}

stop_wine() { "$WINESERVER" -k 2>/dev/null || true; }
