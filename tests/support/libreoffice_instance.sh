#!/usr/bin/env bash
# One LibreOffice kept open for a whole ctest run, so that the tests that read
# the report's RTF files back do not each wait for LibreOffice to start.
#   libreoffice_instance.sh start DIR   starts it with its profile in DIR and
#                                       returns once it takes conversions
#   libreoffice_instance.sh stop DIR    ends it and removes DIR
# The office keeps its temporary files in DIR/tmp (its TMPDIR), and the stop
# removes the pipe it takes conversions on, which LibreOffice makes in /tmp
# whatever TMPDIR says and leaves there when it is ended: nothing of it stays
# behind.
# A `soffice --convert-to` with the same profile hands its files to the open
# office and returns when they are written. The office holds a small document
# open: one that holds none ends after the first conversion handed to it.
# The tests find it through PELSAR_LIBREOFFICE_INSTANCE=DIR (the file DIR/pid
# holds its process group) and start a LibreOffice of their own without it.
#
# An office that finds another one already open on its profile hands its
# document to that one and ends at once (status 0, nothing in its log): an
# office of this folder left open by an earlier run (a run stopped before its
# stop step, a start that timed out) made the start fail that way. So the
# start first ends every office on this folder's profile, waits for the held
# document's lock file while watching the office it started (not its process
# group, which exists only once the office has made its session), says why
# when the office ended (exit status or signal, other offices on the profile,
# its log), and starts it once more when it ended by itself.
#   PELSAR_LIBREOFFICE_START_SECONDS  the wait for one start (default 150)
set -euo pipefail
action=${1:-}
dir=${2:-}
[[ ($action == start || $action == stop) && -n $dir ]] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }
[[ $dir == /* ]] || dir="$PWD/$dir"
profile_arg="-env:UserInstallation=file://$dir/profile"
wait_seconds=${PELSAR_LIBREOFFICE_START_SECONDS:-150}

# The processes (oosplash, soffice.bin) of every office open on this folder's
# profile, whoever started them: their command line holds the profile. The
# pattern comes from a file, so that the search does not find itself.
offices_on_profile() {
  grep -lzxF -f <(printf '%s\n' "$profile_arg") /proc/[0-9]*/cmdline 2>/dev/null | sed -n 's|^/proc/\([0-9]*\)/cmdline$|\1|p' || true
}

# The pipes (sockets named OSL_PIPE_*) the processes given listen on.
office_pipes() {
  local pid link inodes=()
  for pid in "$@"; do
    for link in /proc/"$pid"/fd/*; do
      link=$(readlink "$link" 2>/dev/null) || continue
      [[ $link =~ ^socket:\[([0-9]+)\]$ ]] && inodes+=("${BASH_REMATCH[1]}")
    done
  done
  ((${#inodes[@]} > 0)) || return 0
  awk -v list="${inodes[*]}" 'BEGIN { n = split(list, a, " "); for (i = 1; i <= n; ++i) wanted[a[i]] = 1 }
    NR > 1 && ($7 in wanted) && $8 ~ /\/OSL_PIPE_[^\/]*$/ { print $8 }' /proc/net/unix | sort -u
}

# Ends the processes and process groups given, TERM first, KILL after 10 s.
end_processes() {
  local target alive
  (($# > 0)) || return 0
  for target in "$@"; do kill -TERM -- "$target" 2>/dev/null || true; done
  for _ in $(seq 100); do
    alive=0
    for target in "$@"; do kill -0 -- "$target" 2>/dev/null && alive=1; done
    ((alive)) || return 0
    sleep 0.1
  done
  for target in "$@"; do kill -KILL -- "$target" 2>/dev/null || true; done
}

# Ends the folder's office, its process group and any other office on its
# profile, and removes their pipes; keeps the folder.
end_offices() {
  local file group pipe targets=() pipes=()
  # Every process of an office carries the profile on its command line.
  # shellcheck disable=SC2046
  mapfile -t pipes < <(office_pipes $(offices_on_profile))
  for file in pid pid.starting; do
    [[ -f "$dir/$file" ]] || continue
    group=$(cat "$dir/$file")
    [[ $group =~ ^[0-9]+$ && $group -gt 1 ]] || continue
    targets+=("-$group" "$group")
  done
  end_processes "${targets[@]}"
  local others
  others=$(offices_on_profile | tr '\n' ' ')
  if [[ -n $others ]]; then
    echo "LibreOffice: ending the office left open on $dir/profile (processes ${others% })"
    # shellcheck disable=SC2086
    end_processes $others
  fi
  for pipe in "${pipes[@]}"; do
    [[ -S $pipe ]] && rm -f "$pipe"
  done
  rm -f "$dir/pid" "$dir/pid.starting"
}

stop() {
  end_offices
  rm -rf "$dir"
}

# Why an office that ended during its start ended: `status` as `wait` gives
# it, `seconds` after its start.
ending() {
  local status=$1 seconds=$2 others
  if ((status > 128)); then
    echo "it was ended by signal $((status - 128)) ($(kill -l "$((status - 128))" 2>/dev/null || echo '?')) $seconds s after its start"
  else
    echo "it ended by itself with exit status $status $seconds s after its start"
  fi
  others=$(offices_on_profile | tr '\n' ' ')
  if [[ -n $others ]]; then
    echo "another LibreOffice is open on its profile (processes ${others% }): the document went to that one"
  elif ((status == 0)); then
    echo "(status 0 with nothing in its log: it found another LibreOffice open on its profile and handed its document over)"
  fi
  if [[ -s "$dir/soffice.log" ]]; then
    echo "its output:"
    cat "$dir/soffice.log"
  else
    echo "its output is empty"
  fi
}

# Starts the office once. 0: it holds its document (DIR/pid names it);
# 1: it ended, why in `why`; 2: it did not open its document in time.
why=""
start_once() {
  local office status started=$SECONDS
  # A half-made profile of an office that ended while making it is made again.
  rm -rf "$dir/profile" "$dir/tmp" "$dir/.~lock.held.rtf#"
  mkdir -p "$dir/tmp"
  # A session of its own: its process group id is its process id, and the
  # whole office (the soffice script, oosplash, soffice.bin) ends with one
  # signal.
  TMPDIR="$dir/tmp" setsid soffice "$profile_arg" --headless --invisible --norestore --nologo \
    "$dir/held.rtf" >"$dir/soffice.log" 2>&1 </dev/null &
  office=$!
  echo "$office" >"$dir/pid.starting"
  # Ready once the held document is open: LibreOffice then writes its lock
  # file beside it, after it has opened the pipe that takes conversions.
  while ((SECONDS - started < wait_seconds)); do
    if [[ -e "$dir/.~lock.held.rtf#" ]] && kill -0 "$office" 2>/dev/null; then
      mv "$dir/pid.starting" "$dir/pid"
      return 0
    fi
    # The office's own process: the soffice script becomes oosplash, which
    # stays until soffice.bin ends, and starts soffice.bin again when it asks
    # to be restarted (as it does after making a new profile).
    if ! kill -0 "$office" 2>/dev/null; then
      status=0
      wait "$office" || status=$?
      why=$(ending "$status" "$((SECONDS - started))")
      return 1
    fi
    sleep 0.1
  done
  why="it did not open its document in $wait_seconds s (PELSAR_LIBREOFFICE_START_SECONDS)"
  return 2
}

stop
[[ $action == stop ]] && exit 0
if ! command -v soffice >/dev/null 2>&1; then
  echo "LibreOffice (soffice) is not installed: the tests that need it say so themselves"
  exit 0
fi
mkdir -p "$dir"
printf '{\\rtf1\\ansi held open for the test run\\par}' >"$dir/held.rtf"
result=0
start_once || result=$?
if ((result == 1)); then
  echo "LibreOffice ended during its start, started again: $why"
  end_offices
  result=0
  start_once || result=$?
fi
if ((result == 0)); then
  echo "LibreOffice open for the run, process group $(cat "$dir/pid")"
  exit 0
fi
echo "LibreOffice did not start: $why" >&2
stop
exit 1
