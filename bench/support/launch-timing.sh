# Times program starts up to the moment a program prints a given line, not to its exit: what a
# program does after showing its first frame (the application's quit leaves its realtime channels
# and saves its cache) is no part of its start.
#   source bench/support/launch-timing.sh
#   median_launch_ms PROGRAM LINE [STAGE_LOG_PREFIX]   (rounds: $rounds)
# Prints the median milliseconds from launch to the line. With a stage log prefix, each round's
# standard error goes to PREFIX.N after a "launch <ns>" line (see StartupStages).

launch_to_line_ns() {
  local program="$1" line="$2" log="$3" seen
  seen="$(mktemp "${TMPDIR:-/tmp}/zelvor-launch-seen.XXXXXX")"
  # The reader stamps the time as the line arrives, then drains the rest so the program is never
  # stopped by a closed pipe while it quits.
  "$program" 2>>"$log" | { grep -q -m1 -F "$line" && date +%s%N >"$seen"; cat >/dev/null; }
  cat "$seen"
  rm -f "$seen"
}

median_launch_ms() {
  local program="$1" line="$2" log="${3:-}" times=() start seen round=0
  for _ in $(seq 1 "$rounds"); do
    round=$((round + 1))
    start="$(date +%s%N)"
    if [ -n "$log" ]; then
      echo "launch $start" >"$log.$round"
      seen="$(launch_to_line_ns "$program" "$line" "$log.$round")"
    else
      seen="$(launch_to_line_ns "$program" "$line" /dev/null)"
    fi
    if [ -z "$seen" ]; then
      echo "$(basename "$program") never printed \"$line\"" >&2
      return 1
    fi
    times+=($(( (seen - start) / 1000000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}
