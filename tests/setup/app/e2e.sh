#!/usr/bin/env bash
# End-to-end tests of Setup under Wine: e2e.sh CASE runs case_CASE in a Wine prefix of its
# own. The cases live in e2e/, one file per area, and this is their one list: CMake makes
# a test of each line "case_NAME() {" there, in N parts side by side when "# parts N"
# follows it (the case takes SETUP_SHARD=K/N), only with the build's dist/ when
# "# needs dist" does, only in the 32-bit build when "needs i686" does, and in a prefix
# whose Windows user is NAME with "# user NAME".
here=$(cd "$(dirname "$0")" && pwd)
case_name=$1
. "$here/lib.sh"
. "$here/lib_versions.sh"
for area in "$here"/e2e/*.sh; do . "$area"; done

"case_$case_name"
echo "ok: $case_name"
