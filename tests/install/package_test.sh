#!/bin/sh
# The Debian package as a player's machine gets it: CPack builds it from this build folder, it is
# unpacked into a scratch root, and the game there must start and find its own assets, with nothing
# pointing it back at the source tree.
#   package_test.sh BUILD_DIR
# Exit 77 (skipped) only when there is no dpkg-deb to unpack a package with.
set -eu
build="$1"
if ! command -v dpkg-deb >/dev/null 2>&1; then
    echo "no dpkg-deb on this machine: the package cannot be unpacked"
    exit 77
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

cd "$scratch"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    fail "cpack did not build the package"
fi
deb="$(ls "$scratch"/out/*.deb)"
dpkg-deb --field "$deb" Package Version Depends
dpkg-deb --field "$deb" Depends | grep -q "libsdl2" || fail "the package does not depend on SDL2"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for file in usr/bin/checkpoint usr/share/checkpoint/assets/stages/1-1.json \
    usr/share/applications/checkpoint.desktop usr/share/icons/hicolor/256x256/apps/checkpoint.png; do
    [ -e "$root/$file" ] || fail "the package has no $file"
done
grep -q "^Exec=checkpoint$" "$root/usr/share/applications/checkpoint.desktop" || fail "the desktop entry runs something else"
module="$(find "$root/usr/lib" -name checkpoint-window.so)"
[ -n "$module" ] || fail "the package has no window module"
# The window's libraries come with the module; the game itself starts without them.
if ldd "$root/usr/bin/checkpoint" | grep -E "libSDL2|libEGL|libGL|libavcodec"; then
    fail "the game itself needs the window's libraries"
fi

# No display, no asset or data hints: what a fresh machine's first start has.
run() {
    env -u CHECKPOINT_ASSETS -u CHECKPOINT_DATA_DIR -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
        HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share" TMPDIR="$scratch" \
        "$root/usr/bin/checkpoint" "$@"
}
version="$(run --version)" || fail "--version failed"
echo "$version"
[ "$version" = "checkpoint $(dpkg-deb --field "$deb" Version)" ] || fail "--version says \"$version\""

# The log the game writes once its scene is up shows in a dump.
printf 'frames 1\ndump\n' | run --headless --script - >"$scratch/dump.log" 2>&1 || true
grep -q "Assets from $root/usr/share/checkpoint/assets" "$scratch/dump.log" || {
    cat "$scratch/dump.log"
    fail "the installed game did not take its assets from the package"
}

run --demo >"$scratch/demo.log" 2>&1 || { cat "$scratch/demo.log"; fail "the demo failed"; }
cat "$scratch/demo.log"
# The demo exits 0 only once the bot has played the stage to its result screen.
grep -q "patients judged right" "$scratch/demo.log" || fail "the demo printed no summary"
if grep -q "window module" "$scratch/demo.log"; then fail "the installed game did not open its window module"; fi
