#!/usr/bin/env bash
# Checks the AppStream metadata a software centre reads: appstreamcli finds no
# error or warning, and the file agrees with the rest of the project: its id
# is the app id, it launches the menu entry of that id, its newest release is
# the project's version, its licence is the one in LICENSE.
# Usage: check_metainfo.sh SOURCE_DIR APP_ID VERSION
set -euo pipefail
source_dir=$1 id=$2 version=$3
command -v appstreamcli >/dev/null || { echo "skipped: appstreamcli is not installed (Debian: appstream)"; exit 77; }
metainfo=$source_dir/app/$id.metainfo.xml
fail() { echo "FAIL: $*"; exit 1; }

appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli rejects $metainfo"

read -r cid launchable release license < <(/usr/bin/python3 - "$metainfo" <<'PY'
import sys, xml.etree.ElementTree as ET
c = ET.parse(sys.argv[1]).getroot()
print(c.findtext('id'), c.findtext('launchable'), c.find('releases/release').get('version'), c.findtext('project_license'))
PY
)
[ "$cid" = "$id" ] || fail "component id $cid, app id $id"
[ "$launchable" = "$id.desktop" ] && [ -f "$source_dir/app/$launchable" ] || fail "launchable $launchable is not the menu entry"
[ "$release" = "$version" ] || fail "newest release $release, project version $version"
[ "$license" = MIT ] && [ "$(head -n1 "$source_dir/LICENSE")" = "MIT License" ] || fail "project_license $license does not match LICENSE"
echo "AppStream metadata checks passed"
