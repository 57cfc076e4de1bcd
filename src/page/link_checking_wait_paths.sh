#!/bin/sh
# Links the page's interpreter built with Asyncify, and fails the link when
# the list of wait paths (src/page/wait_paths.cmake) names a function that
# is not in the code: its waits would then unwind through a frame that
# cannot be rewound.
log=$(mktemp) || exit 1
trap 'rm -f "$log"' EXIT
"$@" 2>"$log"
status=$?
cat "$log" >&2
if grep -q "Asyncify addlist contained a non" "$log"; then
  echo "link: a function of src/page/wait_paths.cmake is not in the code; name the function that calls it now" >&2
  exit 1
fi
exit $status
