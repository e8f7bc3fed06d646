#!/usr/bin/env bash
# Installs every Debian 12 package Lumora needs to build, run and test.
# Idempotent: apt-get update and install run only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc
  qt6-charts-dev libqt6opengl6-dev qt6-svg-dev qt6-translations-l10n
  tdsodbc unixodbc-dev
  libxlsxwriter-dev libfreexl-dev libkainjow-mustache-dev libsodium-dev qtkeychain-qt6-dev
  libsqlite3-dev libpq-dev libbenchmark-dev python3-openpyxl python3-xlwt libminizip-dev libical-dev
  fonts-noto-cjk
  postgresql-15 postgresql-client-15 tzdata
  xvfb xauth
  dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
