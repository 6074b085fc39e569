#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that
# are missing, so that a ready machine spends no time here. `setup.sh fuzz`
# installs what scripts/fuzz.sh needs instead.
set -euo pipefail

packages=(cmake ninja-build g++ libgtest-dev libbenchmark-dev qt6-base-dev libqt6opengl6-dev
          libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri libegl-dev libegl-mesa0 libjpeg-dev xvfb xauth
          fontconfig fonts-dejavu-core fonts-liberation2
          python3-ezdxf qt6-translations-l10n libreoffice-writer-nogui poppler-utils libeigen3-dev ccache mold
          libsuitesparse-dev libspectra-dev libopenblas0-serial openbox x11-utils libxcb1-dev)
# fonts-liberation2: the metric twins of Arial and Times New Roman, the faces the drawings and the report
# ask for, so that texts are measured and printed (and LibreOffice lays the report out) as with those;
# fonts-dejavu-core: the windows' own font, which the window tests set.
# poppler-utils: pdftotext, which reads where LibreOffice placed the report's words on its pages.
# libsuitesparse-dev: the numbering and supernodes of the frame's sparse factor (CHOLMOD's symbolic
# analysis with METIS), and with libspectra-dev the benchmark that measures the analysis against CHOLMOD
# and Spectra on the same matrices; libopenblas0-serial gives CHOLMOD's supernodal kernels an optimised
# one-thread BLAS for that benchmark (the program itself uses no BLAS).
# openbox: a window manager that frames the windows (title bar and borders) on the virtual X server that
# the tests of the windows' frames on a small screen start for themselves; x11-utils: xprop and
# xwininfo, with which those tests read the frames from the X server, apart from Qt; libxcb1-dev: the
# program reads the frames from the X server too, and asks the window manager to move them, through libxcb.
# scripts/fuzz.sh also needs clang and its libFuzzer runtime.
if [[ "${1:-}" == "fuzz" ]]; then
  packages=(cmake ninja-build libgtest-dev clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
