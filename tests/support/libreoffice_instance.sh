#!/usr/bin/env bash
# One LibreOffice kept open for a whole ctest run, so that the tests that read
# the report's RTF files back do not each wait for LibreOffice to start.
#   libreoffice_instance.sh start DIR   starts it with its profile in DIR and
#                                       returns once it takes conversions
#   libreoffice_instance.sh stop DIR    ends it and removes DIR
# A `soffice --convert-to` with the same profile hands its files to the open
# office and returns when they are written. The office holds a small document
# open: one that holds none ends after the first conversion handed to it.
# The tests find it through PELSAR_LIBREOFFICE_INSTANCE=DIR (the file DIR/pid
# holds its process group) and start a LibreOffice of their own without it.
set -euo pipefail
action=${1:-}
dir=${2:-}
[[ ($action == start || $action == stop) && -n $dir ]] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }

stop() {
  local group
  for file in pid pid.starting; do
    [[ -f "$dir/$file" ]] || continue
    group=$(cat "$dir/$file")
    [[ $group =~ ^[0-9]+$ && $group -gt 1 ]] || continue
    kill -TERM -- "-$group" 2>/dev/null || true
    for _ in $(seq 100); do
      kill -0 -- "-$group" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL -- "-$group" 2>/dev/null || true
  done
  rm -rf "$dir"
}

stop
[[ $action == stop ]] && exit 0
if ! command -v soffice >/dev/null 2>&1; then
  echo "LibreOffice (soffice) is not installed: the tests that need it say so themselves"
  exit 0
fi
mkdir -p "$dir"
printf '{\\rtf1\\ansi held open for the test run\\par}' >"$dir/held.rtf"
# A session of its own: its process group id is its process id, and the whole
# office (the soffice script, oosplash, soffice.bin) ends with one signal.
setsid soffice "-env:UserInstallation=file://$dir/profile" --headless --invisible --norestore --nologo \
  "$dir/held.rtf" >"$dir/soffice.log" 2>&1 </dev/null &
echo $! >"$dir/pid.starting"
# Ready once the held document is open: LibreOffice then writes its lock
# file beside it.
for _ in $(seq 1200); do
  if [[ -e "$dir/.~lock.held.rtf#" ]]; then
    mv "$dir/pid.starting" "$dir/pid"
    echo "LibreOffice open for the run, process group $(cat "$dir/pid")"
    exit 0
  fi
  kill -0 -- "-$(cat "$dir/pid.starting")" 2>/dev/null || break
  sleep 0.1
done
echo "LibreOffice did not start:" >&2
cat "$dir/soffice.log" >&2
stop
exit 1
