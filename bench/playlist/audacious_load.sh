#!/usr/bin/env bash
# The rebuild of a 10,000-entry list of MP3 files that carry only an ID3v2 tag,
# with Names From All Tags off and on, beside a headless Audacious loading the
# same list: its CPU time until it is idle again, less its start with a
# one-entry list. Audacious runs on
# a private session bus in a temporary home, with no display.
# Usage: bench/playlist/audacious_load.sh [BUILD_DIR]  (needs audacious, ffmpeg)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$top/build}")
for tool in audacious audtool ffmpeg; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: nothing measured"; exit 0; }
done
pids=()
work=$(mktemp -d)
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT
source "$top/scripts/private-session-bus.sh"
start_private_bus "$work"

count=10000
mkdir "$work/list" "$work/one"
ffmpeg -v error -nostdin -y -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=1" -ac 1 -map_metadata -1 \
  -fflags +bitexact -c:a libmp3lame -b:a 32k -id3v2_version 0 -write_id3v1 0 "$work/body.mp3"
# Each file: an ID3v2.4 tag of UTF-8 title, artist and album, then the same
# second of MP3 audio (perl is part of every Debian system).
perl -e '
  my ($dir, $count, $bodyfile) = @ARGV;
  open my $b, "<:raw", $bodyfile or die; local $/; my $body = <$b>;
  sub syncsafe { my $n = shift; pack "C4", ($n >> 21) & 127, ($n >> 14) & 127, ($n >> 7) & 127, $n & 127 }
  sub frame { my ($id, $text) = @_; my $data = "\x03" . $text; $id . syncsafe(length $data) . "\0\0" . $data }
  open my $m3u, ">:raw", "$dir/default.m3u" or die;
  for my $i (0 .. $count - 1) {
    my $frames = frame("TIT2", "A long title of the modern kind, number $i")
      . frame("TPE1", "The Artist Of Today " . ($i % 97)) . frame("TALB", "An Album");
    my $file = sprintf "%s/song %05d.mp3", $dir, $i;
    open my $f, ">:raw", $file or die;
    print $f "ID3\x04\0\0" . syncsafe(length $frames) . $frames . $body;
    print $m3u "$file\r\n";
  }' "$work/list" "$count" "$work/body.mp3"
head -n1 "$work/list/default.m3u" >"$work/one/default.m3u"

# Audacious reads tags on threads of its own, and reads an entry at once when
# it is asked for it, so that asking would measure the asking. Measured
# instead: its CPU time, and the wall time, from its start until the list is
# loaded and its CPU time has stood still for a second.
audacious_cost() {
  local list=$1 last=$2 home=$work/home-$2 start end cpu previous=-1 still=0
  mkdir -p "$home"
  start=$(date +%s%N)
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache DISPLAY= WAYLAND_DISPLAY= \
    audacious -H "$list" >"$work/audacious.log" 2>&1 &
  local aud=$!
  pids+=($aud)
  until [ "$(audtool --playlist-length 2>/dev/null || echo 0)" = "$last" ]; do sleep 0.05; done
  while [ "$still" -lt 10 ]; do
    sleep 0.1
    cpu=$(awk '{print $14 + $15}' "/proc/$aud/stat")
    if [ "$cpu" = "$previous" ]; then still=$((still + 1)); else still=0; end=$(date +%s%N); fi
    previous=$cpu
  done
  echo "$((cpu * 1000 / $(getconf CLK_TCK))) $(((end - start) / 1000000))"
  audtool --shutdown 2>/dev/null || true
  wait "$aud" 2>/dev/null || true
}
# Warm caches for both: the files were just written, and each side reads them once first.
cat "$work"/list/*.mp3 >/dev/null
read -r full_cpu full_wall < <(audacious_cost "$work/list/default.m3u" "$count")
read -r one_cpu one_wall < <(audacious_cost "$work/one/default.m3u" 1)
echo "Audacious, $count entries: ${full_cpu} ms of CPU, idle again ${full_wall} ms after its start;" \
  "with one entry ${one_cpu} ms and ${one_wall} ms; the list's share $((full_cpu - one_cpu)) ms of CPU"
CORVALA_BENCH_LIST_FOLDER=$work/list "$build/bench/playlist_bench" --benchmark_filter='Callers|BareTagReads/10000' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
