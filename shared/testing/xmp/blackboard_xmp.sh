# Sourced by the scripts that make construction-camera photos: the head and tail of the
# electronic-blackboard XMP packet the cameras write (its namespaces are in the packet files
# beside this one), around the photo elements a script prints between them.
bb_xmp_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bb_xmp_head() { cat "$bb_xmp_dir/blackboard_head.xml"; }
bb_xmp_tail() { cat "$bb_xmp_dir/blackboard_tail.xml"; }
