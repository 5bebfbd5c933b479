#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and `make run` need.
# Runs `apt-get update` once, and only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build g++ pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev clang-format clang-tidy   # CI checks the format and a clang-tidy set
  zlib1g-dev libpng-dev
  libssl-dev                   # the data-protection stand-in seals with AES-GCM
  libjpeg62-turbo-dev libgif-dev   # the picture loader's JPEG and GIF
  libsdl2-mixer-dev            # PlaySound and the command strings play through SDL2_mixer
  libdeflate-dev libspng-dev   # peers in bench/installer only
  srecord                      # srec_cat, the firmware reader's peer in bench/
  stress-ng                    # the CPU load beside scripts/load-suite.sh
  libx11-dev libfreetype-dev fonts-liberation xvfb xdotool x11-apps imagemagick
  locales
)

# One query for all of them: a package of another architecture, or one named by a
# virtual name, is looked up again alone. dpkg-query fails when any of them is missing,
# which is what this list is for, so its status is not the pipeline's.
installed=" $({ dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true; } |
  awk '$NF == "installed" { print $1 }' | tr '\n' ' ') "
missing=()
for p in "${packages[@]}"; do
  case "$installed" in *" $p "*) continue ;; esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -ne 0 ]; then
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A locale with a decimal comma, so tests can show that numbers ignore the locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
