#!/bin/sh
# The strip of the package's programs, as Debian's dh_strip does it: the
# compiler's .comment and the .note section go too.
exec strip --remove-section=.comment --remove-section=.note "$@"
