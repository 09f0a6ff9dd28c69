#!/bin/sh
# camera_card.sh RUN PROGRAM [ARGS]: runs the test program with a camera's memory card mounted,
# in a mount namespace of its own: an empty file system with a DCIM folder holding three photos
# of 64 x 48 pixels, which the camera library's mass-storage camera serves through the system's
# TWAIN source. ORV_CAMERA_CARD names its folder. Where no private mount namespace can be made the program runs without a card.
run=$1
shift
if ! unshare -m --propagation private true 2>/dev/null; then
  exec "$run" "$@"
fi
exec unshare -m --propagation private sh -c '
  card=$(mktemp -d /tmp/orvcard.XXXXXX) || exit 1
  mount -t tmpfs orvcard "$card" || { rmdir "$card"; exit 1; }
  mkdir -p "$card/DCIM/100ORVTS"
  for n in 1 2 3; do
    convert -size 64x48 "xc:rgb($((n * 60)),120,200)" "$card/DCIM/100ORVTS/IMG_000$n.JPG" || exit 1
  done
  ORV_CAMERA_CARD=$card "$@"
  rc=$?
  umount "$card"
  rmdir "$card"
  exit $rc' sh "$run" "$@"
