#!/usr/bin/env bash
# Installs what Brawlomatic needs on a Debian machine, if it is missing.
#   setup.sh play   what building and playing needs
#   setup.sh test   that, plus what the tests need
#   setup.sh lint   that, plus the clang tools that check the code's form
#   setup.sh bench  what building and playing needs, plus Google Benchmark,
#                   Xvfb and xauth (xvfb-run needs both) for the window's
#                   benchmark, and moon-buggy (the terminal game the benchmark
#                   sets the game's processor time beside); strace and
#                   tmux for the wake-ups counted from outside
#   setup.sh fuzz   that of play, plus clang and libFuzzer
#   setup.sh web    that of play, plus Emscripten (the web page, scripts/web.sh)
#   setup.sh release  that of play, plus git, dpkg-dev, file and Emscripten
#                   (scripts/release.sh)
# As root it installs with apt-get; otherwise it prints the one command to run.
# The tests' packages: GoogleTest, tmux for the game in a real terminal,
# locales for the locale test's ISO-8859-1 locale, man-db for the man page
# test, dpkg-dev and file (cpack needs both) and lintian for the package test;
# Xvfb, xdotool and ImageMagick for the game in a real window; asciinema to
# read the casts; Emscripten, Chromium, its driver and Selenium for the web
# page. The window needs SDL2_ttf and the VGA font of fonts-pc.
# Packages are installed without the ones they only recommend, so every one a
# script calls is named here; the command printed for another user is the same.
# What this script says, and apt's output, go to standard error.
set -euo pipefail

packages=(g++ cmake make pkg-config libncurses-dev libsdl2-dev libsdl2-ttf-dev fonts-pc)
# Share links: raw deflate and the SHA-256 that names the shipped fighters.
packages+=(zlib1g-dev nettle-dev)
if [ "${1:-play}" = test ] || [ "${1:-play}" = lint ]; then
  packages+=(libgtest-dev tmux locales man-db dpkg-dev file lintian xvfb xdotool imagemagick asciinema)
  # The web page's tests: Emscripten builds it, headless Chromium plays it.
  # chromium-sandbox: Chromium run by a user other than root where user
  # namespaces are refused (a container, a chroot).
  packages+=(emscripten chromium chromium-driver chromium-sandbox python3-selenium)
fi
if [ "${1:-play}" = web ]; then
  packages+=(emscripten)
fi
if [ "${1:-play}" = lint ]; then
  # git lists the files to check.
  packages+=(clang clang-format clang-tidy git)
fi
# The release files (scripts/release.sh): git for the source tarball, cpack's
# dpkg-dev and file for the packages, Emscripten for the web page's site.
if [ "${1:-play}" = release ]; then
  packages+=(git dpkg-dev file emscripten)
fi
if [ "${1:-play}" = bench ]; then
  packages+=(libbenchmark-dev xvfb xauth moon-buggy)
  # The wake-ups counted from outside: strace, in tmux.
  packages+=(strace tmux)
fi
# The fuzzers (fuzz/run.sh): clang and its libFuzzer runtime.
if [ "${1:-play}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  # All of it on standard error: standard output belongs to the program that
  # the calling script runs next (play.sh --list > roster.txt).
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >&2
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
else
  # The package lists come first: on a fresh machine they may be empty, and
  # apt-get would then say "Unable to locate package".
  command="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
  echo "Brawlomatic needs these Debian packages: ${missing[*]}" >&2
  if command -v sudo >/dev/null; then
    echo "Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  else
    echo "sudo is not installed here: become root (su -) and run:" >&2
    echo "  $command" >&2
  fi
  echo "then run this script again." >&2
  exit 1
fi
