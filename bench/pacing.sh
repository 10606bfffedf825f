#!/usr/bin/env bash
# Frame pacing and the main thread's CPU at 60 Hz, the game interleaved with its
# baselines over several samples (bench/pacing.py; see bench/README.md).
#
#   bench/pacing.sh [--build DIR] [--samples 5] [--seconds 8] [--settle 4]
#                   [--screen 1920x1080] [-- GAME OPTIONS...]
#
# e.g. `bench/pacing.sh -- --room game --autoplay` for a self-played run.
exec python3 "$(dirname "$0")/pacing.py" "$@"
