#!/usr/bin/env bash
# The Windows installer under Wine, in a Wine prefix of its own made afresh: a fake registry
# with two application versions, a silent install, every file in place and byte-equal to dist/,
# the conformance tests loading the installed modules and bundle, a reinstall of the same
# version, the refusal to replace a newer one, the uninstall leaving nothing behind; then no
# application version: refused without /AEPLUGINDIR, installed into the folder it names, removed.
#
# windows_installer_test.sh INSTALLER DIST WINDOWS_BUILD_DIR WORK_DIR
set -uo pipefail
[ $# -eq 4 ] || { echo "usage: $0 INSTALLER DIST WINDOWS_BUILD_DIR WORK_DIR" >&2; exit 2; }
installer=$(realpath "$1") dist=$(realpath "$2") windows_build=$(realpath "$3") work=$(realpath -m "$4")
version=$(cat "$windows_build/zqf-version")
wine=/usr/lib/wine/wine64 server=/usr/lib/wine/wineserver64
prefix=$work/prefix
drive=$prefix/drive_c
rm -rf "$work" && mkdir -p "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
"$server" -p
trap '"$server" -k 2>/dev/null; true' EXIT
"$wine" wineboot </dev/null >"$work/wineboot.log" 2>&1

passed=0 failed=0
check() {
  local name=$1
  shift
  if "$@" >"$work/last.log" 2>&1; then
    passed=$((passed + 1))
    echo "ok: $name"
  else
    failed=$((failed + 1))
    echo "FAILED: $name"
    sed 's/^/  /' "$work/last.log"
  fi
}
run_installer() { "$wine" "$installer" "$@" </dev/null; }
status_is() {
  local expected=$1 status=0
  shift
  "$@" || status=$?
  [ "$status" = "$expected" ] || { echo "exit status $status, not $expected"; return 1; }
}
reg() { "$wine" reg "$@" </dev/null; }
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ZQF'
app_key='HKLM\SOFTWARE\Adobe\After Effects'
# Every file and folder of the C: drive but Windows' own and the temporary files.
snapshot() {
  (cd "$drive" && find . -path ./windows -prune -o -path '*/Temp' -prune -o -print) | sort
}
same_as() { diff "$1" <(snapshot); }
# The uninstaller runs from a copy of itself and returns at once: wait until the drive is as it
# was, or a minute.
uninstall_and_wait() {
  "$wine" "$drive/Program Files/Quillonworks/ZQF/uninstall.exe" /S </dev/null || return 1
  local i
  for i in $(seq 60); do
    same_as "$1" >/dev/null && return 0
    sleep 1
  done
  same_as "$1"
}
key_absent() { ! reg query "$uninstall_key"; }
same_files() {
  local folder=$1 f
  for f in zqf_clamp.aex zqf_soft_clip.aex; do cmp "$dist/windows/$f" "$folder/$f" || return 1; done
}
ofx_binary="$drive/Program Files/Common Files/OFX/Plugins/ZQF.ofx.bundle/Contents/Win64/ZQF.ofx"
# Each test program of ctest label $2 once, with ZQF_MODULE_DIR naming the installed folder $1,
# under Wine in the build's prefix as ctest runs them: one Wine start per program, not per test.
conformance() {
  local programs program
  programs=$(ctest --test-dir "$windows_build" -L "$2" --show-only=json-v1 | python3 -c '
import json, sys
programs = []
for test in json.load(sys.stdin)["tests"]:
    exe = [a for a in test.get("command", []) if a.endswith(".exe")]
    if exe and exe[0] not in programs:
        programs.append(exe[0])
print("\n".join(programs))')
  [ -n "$programs" ] || { echo "no test programs labelled $2 in $windows_build"; return 1; }
  while read -r program; do
    echo "$program"
    WINEPREFIX=$windows_build/wineprefix ZQF_MODULE_DIR=$1 "$wine" "$program" --gtest_brief=1 \
      </dev/null || return 1
  done <<<"$programs"
}

# Two versions of the application, each naming its plug-in folder (one with a trailing
# backslash, as the application writes it).
app_plugins() { echo "C:\\Program Files\\Adobe\\Adobe After Effects $1\\Support Files\\Plug-ins"; }
unix_plugins() { echo "$drive/Program Files/Adobe/Adobe After Effects $1/Support Files/Plug-ins"; }
for v in 2023:23.0 2024:24.0; do
  mkdir -p "$(unix_plugins "${v%%:*}")"
  reg add "$app_key\\${v#*:}" /v PluginInstallPath /t REG_SZ /d "$(app_plugins "${v%%:*}")\\" /f \
    >/dev/null
done
snapshot >"$work/before"

check "silent install" status_is 0 run_installer /S
for year in 2023 2024; do
  check "modules in the $year plug-in folder, equal to dist" \
    same_files "$(unix_plugins $year)/Quillonworks"
done
check "OFX binary in the common OFX folder, equal to dist" \
  cmp "$dist/ofx/ZQF.ofx.bundle/Contents/Win64/ZQF.ofx" "$ofx_binary"
registered() { reg query "$uninstall_key" /v DisplayVersion | tr -d '\r' | grep -q "REG_SZ *$1\$"; }
check "registered with version $version" registered "$version"
check "conformance tests load the installed modules" \
  conformance "$(unix_plugins 2024)/Quillonworks" '^conformance$'
check "OFX conformance tests load the installed bundle" \
  conformance "$drive/Program Files/Common Files/OFX/Plugins" '^ofx_conformance$'
snapshot >"$work/installed"
check "the same version is replaced" status_is 0 run_installer /S
check "replaced: the same files and folders" same_as "$work/installed"

reg add "$uninstall_key" /v DisplayVersion /t REG_SZ /d 99.0 /f >/dev/null
check "a newer installed version is refused (status 3)" status_is 3 run_installer /S
check "refused: nothing changed" same_as "$work/installed"
reg add "$uninstall_key" /v DisplayVersion /t REG_SZ /d "$version" /f >/dev/null

check "uninstall leaves no file or folder" uninstall_and_wait "$work/before"
check "uninstall removes the uninstall key" key_absent
check "the application's plug-in folders stay" test -d "$(unix_plugins 2024)"

reg delete 'HKLM\SOFTWARE\Adobe' /f >/dev/null
check "no application version: refused without /AEPLUGINDIR (status 4)" status_is 4 run_installer /S
check "refused: nothing changed" same_as "$work/before"
check "no application version: installed into /AEPLUGINDIR" \
  status_is 0 run_installer /S '/AEPLUGINDIR=C:\Studio Plug-ins'
check "modules in the folder named, equal to dist" same_files "$drive/Studio Plug-ins/Quillonworks"
check "uninstall removes the folder it made too" uninstall_and_wait "$work/before"
check "uninstall removes the uninstall key" key_absent

echo "installer: $passed passed, $failed failed"
[ "$failed" = 0 ]
