#!/usr/bin/env bash
# Installs what Brawlomatic needs on a Debian machine, if it is missing.
#   setup.sh play   what building and playing needs
#   setup.sh test   that, plus what the tests need
#   setup.sh lint   that, plus the clang tools that check the code's form
#   setup.sh bench  what building and playing needs, plus Google Benchmark
# As root it installs with apt-get; otherwise it prints the one command to run.
set -euo pipefail

packages=(g++ cmake make pkg-config libncurses-dev libsdl2-dev)
if [ "${1:-play}" = test ] || [ "${1:-play}" = lint ]; then
  packages+=(libgtest-dev tmux)
fi
if [ "${1:-play}" = lint ]; then
  packages+=(clang clang-format clang-tidy)
fi
if [ "${1:-play}" = bench ]; then
  packages+=(libbenchmark-dev)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Brawlomatic needs these Debian packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
