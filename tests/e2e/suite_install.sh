#!/usr/bin/env bash
# `cmake --install` into a scratch prefix puts the programs into bin, the
# help files into share/tallowmere and the manual pages into
# share/man/man1; the installed tallowmere makes a suite folder from them
# (KELDRAMO.EXE links to the installed menu), and every program answers
# --help and --version in the GNU way (an unknown option: status 2).
# Usage: suite_install.sh BUILD_DIR SOURCE_DIR. Prints PASS or FAIL: reason.
set -u

build_dir=$(cd "${1:?usage: suite_install.sh BUILD_DIR SOURCE_DIR}" && pwd)
# shellcheck source-path=SCRIPTDIR source=lib/tmux.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/tmux.bash"
e2e_begin suite_install

prefix="$work/prefix"
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "cmake --install failed: $(cat "$work/install.log")"
for program in veldor mardeli keldramo tallowmere; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done
# The PDF typesetter module that veldor loads when it prints to a ".pdf".
[ -f "$prefix/lib/tallowmere/tallowmere-pdf.so" ] || [ -f "$prefix/lib64/tallowmere/tallowmere-pdf.so" ] ||
  ls "$prefix"/lib/*/tallowmere/tallowmere-pdf.so >/dev/null 2>&1 || fail "the PDF typesetter module is not installed"
for help in HELPGENL.OVL HELPSEC5.OVL; do
  cmp -s "$prefix/share/tallowmere/$help" "$2/demo/$help" || fail "share/tallowmere/$help is not installed"
done
for page in veldor mardeli tallowmere; do
  [ -s "$prefix/share/man/man1/$page.1" ] || fail "the manual page $page(1) is not installed"
  man -l "$prefix/share/man/man1/$page.1" 2>/dev/null | grep -q "NAME" || fail "$page(1) does not format"
done

"$prefix/bin/tallowmere" init "$work/suite" >/dev/null || fail "the installed tallowmere init failed"
[ "$(readlink "$work/suite/KELDRAMO.EXE")" = "$prefix/bin/keldramo" ] ||
  fail "KELDRAMO.EXE links to $(readlink "$work/suite/KELDRAMO.EXE")"
cmp -s "$work/suite/HELPSEC5.OVL" "$prefix/share/tallowmere/HELPSEC5.OVL" || fail "the help files were not copied"

version=$(sed -n 's/^project(tallowmere VERSION \([0-9.]*\).*/\1/p' "$2/CMakeLists.txt")
for program in veldor mardeli keldramo tallowmere; do
  out=$("$prefix/bin/$program" --help) || fail "$program --help did not end with status 0"
  case "$out" in "Usage: $program "*) ;; *) fail "$program --help does not start with its usage" ;; esac
  [ "$("$prefix/bin/$program" --version)" = "$program (TALLOWMERE) $version" ] || fail "$program --version"
  "$prefix/bin/$program" --no-such-option >/dev/null 2>"$work/err"
  [ $? -eq 2 ] || fail "$program --no-such-option did not end with status 2"
  grep -qF "unrecognized option '--no-such-option'" "$work/err" || fail "$program said: $(cat "$work/err")"
done

echo "PASS"
exit 0
