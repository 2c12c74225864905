#!/usr/bin/env bash
# Tests the release packages that scripts/release.sh wrote: the portable zip's
# contents, and the installer under Wine in a fresh prefix - silent install,
# the installed files and Start-menu entry, Korvana running from the
# installed folder, an update over a running copy, and the silent uninstall.
# Usage: installer_test.sh OUT_DIR WINDOWS_BUILD_DIR
#   OUT_DIR            where release.sh put korvana-VERSION-setup.exe, the zip
#                      and the staged folder korvana-VERSION/
#   WINDOWS_BUILD_DIR  the Windows build holding tests/korvana-probe.exe
set -u
# Nothing leaves this computer: the whole script runs with loopback only.
. "$(dirname "$0")/../loopback_only.sh" "$@"
out=${1:?usage: installer_test.sh OUT_DIR WINDOWS_BUILD_DIR}
build=${2:?usage: installer_test.sh OUT_DIR WINDOWS_BUILD_DIR}
out=$(cd "$out" && pwd)
build=$(cd "$build" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine_env.sh"
. "$here/e2e_cases.sh"

finish() {
  echo "installer: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}

# The files every package carries, by their names in the package.
shipped=(korvana.exe korvana-cli.exe korvana.csv korvana.rtf korvana.html ezan.wav sala.wav ezandua.wav README.txt)
# Seconds the uninstaller may take (stretched on a busy machine): it runs a
# copy of itself from the temp folder.
readonly kUninstallWaitSeconds=30
readonly kWindowWaitMs=20000

shopt -s nullglob
setups=("$out"/korvana-*-setup.exe)
zips=("$out"/korvana-*-portable.zip)
shopt -u nullglob
if [ ${#setups[@]} -ne 1 ] || [ ${#zips[@]} -ne 1 ]; then
  echo "expected one korvana-*-setup.exe and one korvana-*-portable.zip in $out"
  failed=1
  finish
fi
setup=${setups[0]}
zip=${zips[0]}
package=$(basename "$zip" -portable.zip)
stage="$out/$package"

# --- The portable zip: every file in one folder, and nothing else. ---
zip_lists_the_package() {
  local expected actual
  expected=$(printf "$package/%s\n" "${shipped[@]}" | LC_ALL=C sort)
  actual=$(unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort)
  [ "$expected" = "$actual" ] || { diff <(echo "$expected") <(echo "$actual"); return 1; }
}
check "portable zip holds exactly the shipped files" zip_lists_the_package
readme_has_crlf() {
  local text lines crlf
  text=$(unzip -p "$zip" "$package/README.txt" | od -An -c | tr -d ' \n')
  lines=$(unzip -p "$zip" "$package/README.txt" | tr -cd '\n' | wc -c)
  crlf=$(unzip -p "$zip" "$package/README.txt" | grep -c $'\r$')
  [ "$lines" -gt 0 ] && [ "$lines" -eq "$crlf" ] && [[ "$text" != *'\r\r'* ]]
}
check "README.txt ends every line with CR LF" readme_has_crlf
zip_files_match_stage() {
  local f
  for f in "${shipped[@]}"; do
    cmp -s <(unzip -p "$zip" "$package/$f") "$stage/$f" || { echo "  $f differs"; return 1; }
  done
}
check "zip files are the staged files" zip_files_match_stage

# --- The installer in a fresh prefix. ---
wine_env_start
trap wine_env_stop EXIT
win_env() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
local_appdata=$(win_env LOCALAPPDATA)
appdata=$(win_env APPDATA)
install_win="$local_appdata\\Programs\\Korvana"
install_dir=$(winepath -u "$install_win" 2>/dev/null)
start_menu=$(winepath -u "$appdata\\Microsoft\\Windows\\Start Menu\\Programs" 2>/dev/null)
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvana'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
reg_value() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"; }

install_silently() { wine "$setup" /S; }
check "silent install ends with code 0" install_silently
installed_files_match() {
  local f
  for f in "${shipped[@]}"; do
    cmp -s "$stage/$f" "$install_dir/$f" || { echo "  $f missing or different in $install_dir"; return 1; }
  done
}
check "every file is in %LOCALAPPDATA%\\Programs\\Korvana" installed_files_match
check "the uninstaller is installed" test -f "$install_dir/uninstall.exe"
shortcut_names_program() {
  [ -f "$start_menu/Korvana.lnk" ] || { echo "  no $start_menu/Korvana.lnk"; return 1; }
  grep -aqiF "$install_win\\korvana.exe" "$start_menu/Korvana.lnk" ||
    { echo "  Korvana.lnk does not name $install_win\\korvana.exe"; return 1; }
}
check "Start-menu entry starts the installed korvana.exe" shortcut_names_program
# shortcut_holds TEXT: the Start-menu shortcut holds TEXT in UTF-16, as a
# .lnk keeps its paths and description.
shortcut_holds() {
  python3 - "$start_menu/Korvana.lnk" "$1" <<'PY' || { echo "  Korvana.lnk lacks '$1'"; return 1; }
import sys
data = open(sys.argv[1], "rb").read()
sys.exit(0 if sys.argv[2].encode("utf-16-le") in data else 1)
PY
}
check "in English Windows the shortcut's description is English" \
  shortcut_holds "Prayer-times clock in the notification area"
uninstall_registered() {
  local command
  command=$(reg_value "$uninstall_key" UninstallString)
  [ "$command" = "\"$install_win\\uninstall.exe\"" ] || { echo "  UninstallString: '$command'"; return 1; }
  [ "$(reg_value "$uninstall_key" DisplayName)" = "Korvana" ]
}
check "uninstaller registered for the user" uninstall_registered

# --- Korvana runs from the installed folder, started from elsewhere. ---
cd "$KORVANA_WINE_TMP"
started_from_install() {
  start_with_window Korvana "$kWindowWaitMs" wine "$install_win\\korvana.exe" || return 1
  program=$started
  local path
  path=$(probe process-path Korvana)
  [ "${path,,}" = "${install_win,,}\\korvana.exe" ] || { echo "  runs from '$path'"; return 1; }
}
check "korvana.exe starts from the installed folder" started_from_install
installed_cli_runs() {
  local first
  first=$(cd "$install_dir" && wine korvana-cli.exe times --lat 41.01 --lon 28.97 --tz 3 \
          --date 2014-06-21 --mode 0 2>/dev/null | tr -d '\r' | head -1)
  [ "$first" = "FAJR     03:24" ] || { echo "  first line '$first'"; return 1; }
}
check "installed korvana-cli.exe computes the timings" installed_cli_runs
# Row 1 of the installed list gives the same timings as its place typed in.
reads_installed_city_list() {
  local row zone lat lon from_list typed
  row=$(head -1 "$install_dir/korvana.csv" | tr -d '\r' | tr ',' '.')
  zone=$(cut -d';' -f3 <<<"$row")
  lat=$(cut -d';' -f4 <<<"$row")
  lon=$(cut -d';' -f5 <<<"$row")
  from_list=$(cd "$install_dir" && wine korvana-cli.exe times --city-row 1 --date 2014-06-21 \
              2>/dev/null | tr -d '\r')
  typed=$(cd "$install_dir" && wine korvana-cli.exe times --lat "$lat" --lon "$lon" --tz "$zone" \
          --date 2014-06-21 2>/dev/null | tr -d '\r')
  [ -n "$from_list" ] && [ "$from_list" = "$typed" ] || {
    echo "  row 1 ($row) gave '$from_list', typed '$typed'"
    return 1
  }
}
check "installed korvana-cli.exe reads the installed city list" reads_installed_city_list

# --- An update over the running program closes it and keeps the user's recordings. ---
printf 'my own adhan' > "$install_dir/ezan.wav"
check "update over a running Korvana ends with code 0" install_silently
check "the update closed the running Korvana" probe wait-gone Korvana 15000
exited_cleanly() {
  local code
  wait "$program"
  code=$?
  [ "$code" -eq 0 ] || { echo "  exit code $code"; return 1; }
}
check "Korvana exited with code 0" exited_cleanly
check "the update keeps the user's ezan.wav" grep -qx 'my own adhan' "$install_dir/ezan.wav"
check "the update installs the program again" cmp -s "$stage/korvana.exe" "$install_dir/korvana.exe"

# --- Exit from the menu command, then the silent uninstall. ---
exit_command_ends_it() {
  start_with_window Korvana "$kWindowWaitMs" wine "$install_win\\korvana.exe" || return 1
  program=$started
  probe command Korvana 1069
  probe wait-gone Korvana 15000 && wait "$program"
}
check "Exit ends the installed Korvana" exit_command_ends_it

# What the running program and the user leave in the folder.
printf '[Options]\r\nmessages=2\r\n' > "$install_dir/korvana.ini"
printf 'report\r\n' > "$install_dir/korvana.txt"
printf 'recording' > "$install_dir/my adhan.wav"
wine reg add "$run_key" /v Korvana /t REG_SZ /d "\"$install_win\\korvana.exe\"" /f >/dev/null 2>&1
wine reg add "$run_key" /v Other /t REG_SZ /d 'C:\other.exe' /f >/dev/null 2>&1

uninstall_silently() {
  wine "$install_dir/uninstall.exe" /S || return 1
  wait_for "$kUninstallWaitSeconds" test ! -e "$install_dir/uninstall.exe" && return 0
  echo "  uninstall.exe still there after $((kUninstallWaitSeconds * E2E_PATIENCE)) s"
  return 1
}
check "silent uninstall ends" uninstall_silently
files_removed() {
  local f left=()
  for f in "${shipped[@]}" korvana.ini korvana.txt uninstall.exe; do
    [ -e "$install_dir/$f" ] && left+=("$f")
  done
  [ ${#left[@]} -eq 0 ] || { echo "  left behind: ${left[*]}"; return 1; }
}
check "uninstall removes the program's files" files_removed
check "uninstall keeps the user's own recording" test -f "$install_dir/my adhan.wav"
check "uninstall removes the Start-menu entry" test ! -e "$start_menu/Korvana.lnk"
uninstall_key_gone() { ! wine reg query "$uninstall_key" >/dev/null 2>&1; }
check "uninstall removes its registry key" uninstall_key_gone
run_value_removed() {
  [ -z "$(reg_value "$run_key" Korvana)" ] || { echo "  Run\\Korvana still set"; return 1; }
  [ "$(reg_value "$run_key" Other)" = 'C:\other.exe' ] || { echo "  Run\\Other was touched"; return 1; }
}
check "uninstall removes only Korvana's start-at-log-on entry" run_value_removed

# --- Into a folder named with Turkish and Arabic letters, with its
# Start-menu shortcut: the installer and its shortcut keep every letter. ---
unicode_win="$local_appdata\\Programs\\Şükrü محمد\\Korvana"
unicode_dir=$(winepath -u "$unicode_win" 2>/dev/null)
# NSIS takes /D= only unquoted and last: cmd passes the line as it is. The
# user of this one reads Urdu: Wine takes the user interface language from
# the locale (made for this run only), and the installer speaks Urdu, a
# language NSIS itself lacks.
urdu_locale() {
  export LOCPATH="$KORVANA_WINE_TMP/locales"
  mkdir -p "$LOCPATH"
  [ -d "$LOCPATH/ur_PK.UTF-8" ] || localedef -i ur_PK -f UTF-8 "$LOCPATH/ur_PK.UTF-8" >/dev/null 2>&1
}
install_into_unicode_folder() {
  urdu_locale
  LC_ALL=ur_PK.UTF-8 wine cmd /c "$(winepath -w "$setup" 2>/dev/null | tr -d '\r') /S /D=$unicode_win" >/dev/null 2>&1
}
check "silent install into a folder named 'Şükrü محمد' ends with code 0" install_into_unicode_folder
check "the program is in the folder named 'Şükrü محمد'" cmp -s "$stage/korvana.exe" "$unicode_dir/korvana.exe"
# The shortcut holds the target's path in UTF-16, every letter kept (an ANSI
# installer wrote "Şükrü ????" there, and Windows found no such file).
shortcut_keeps_letters() {
  [ -f "$start_menu/Korvana.lnk" ] || { echo "  no Korvana.lnk"; return 1; }
  shortcut_holds "$unicode_win\\korvana.exe"
}
check "the Start-menu shortcut names korvana.exe in that folder, every letter kept" shortcut_keeps_letters
check "in Urdu Windows the installer speaks Urdu (the shortcut's description)" \
  shortcut_holds "اطلاعاتی حصے میں اوقاتِ نماز کی گھڑی"

# Started from the Start menu as Explorer starts it: the shortcut read by the
# shell's link object, its target started in its working folder. Settings
# put beside the program are read there (no first-run dialog), and what the
# program writes goes there too.
shortcut_win="$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Korvana.lnk"
printf '[Calculation Parameters]\r\nLatitude=4101\r\nLongitude=2897\r\nTime Zone=180\r\nCity Name=Istanbul\r\n[Options]\r\nAdhan/Salawaat=No\r\nmessages=0\r\n[Time Servers]\r\n' \
  > "$unicode_dir/korvana.ini"
# start_shortcut LNK: the probe's output goes to a file, not a pipe that the
# started program might hold open.
start_shortcut() {
  wine "$build/tests/korvana-probe.exe" start-shortcut "$1" >"$KORVANA_WINE_TMP/started.txt" \
    2>/dev/null </dev/null
}
started_from_shortcut() {
  local target path
  start_shortcut "$shortcut_win" || { echo "  the shortcut started nothing"; return 1; }
  target=$(tr -d '\r' <"$KORVANA_WINE_TMP/started.txt")
  expect "${unicode_win,,}\\korvana.exe" "${target,,}" || return 1
  [ -n "$(probe wait-window Korvana "$kWindowWaitMs")" ] || { echo "  no Korvana window"; return 1; }
  path=$(probe process-path Korvana)
  expect "${unicode_win,,}\\korvana.exe" "${path,,}"
}
check "the Start-menu shortcut starts korvana.exe in the folder named 'Şükrü محمد'" started_from_shortcut
reads_and_writes_its_ini() {
  ! probe wait-dialog "Calculation Parameters" 3000 >/dev/null ||
    { echo "  first-run dialog: the settings beside the program were not read"; return 1; }
  probe command Korvana 1045  # Settings > Messages > Box, written at once
  (cd "$unicode_dir" && ini_has "messages=2")
}
check "Korvana reads and writes korvana.ini in that folder" reads_and_writes_its_ini
exit_korvana() { probe command Korvana 1069 && probe wait-gone Korvana 15000; }
check "Exit ends Korvana started from the shortcut" exit_korvana
# A shortcut written through the ANSI interface, as the ANSI installer did,
# holds "?" for the letters outside the code page: it must not start.
broken_shortcut_fails() {
  local broken="$KORVANA_WINE_TMP/broken.lnk"
  probe make-shortcut "$(winepath -w "$broken" 2>/dev/null | tr -d '\r')" "$unicode_win\\korvana.exe" ||
    { echo "  no shortcut written"; return 1; }
  ! start_shortcut "$(winepath -w "$broken" 2>/dev/null | tr -d '\r')"
}
check "a shortcut whose path lost its letters starts nothing" broken_shortcut_fails

# --- The same folder made read-only, as an installation by an administrator
# under Program Files is for the user: nothing is written there; the
# settings go to %LOCALAPPDATA%\Korvana (the installed ones copied first),
# the reports to Documents\Korvana. ---
user_settings=$(winepath -u "$local_appdata\\Korvana" 2>/dev/null)
user_reports=$(winepath -u "$(win_env USERPROFILE)\\Documents\\Korvana" 2>/dev/null)
note_opened .txt
read_only=0
mount --bind "$unicode_dir" "$unicode_dir" 2>/dev/null &&
  mount -o remount,ro,bind "$unicode_dir" 2>/dev/null && read_only=1
check "the program's folder is read-only" test "$read_only" = 1
settings_move_to_the_user() {
  start_shortcut "$shortcut_win" || return 1
  [ -n "$(probe wait-window Korvana "$kWindowWaitMs")" ] || { echo "  no Korvana window"; return 1; }
  ! probe wait-dialog "Calculation Parameters" 3000 >/dev/null ||
    { echo "  first-run dialog: the installed settings were not taken over"; return 1; }
  probe command Korvana 1043  # Settings > Messages > None, written at once
  (cd "$user_settings" && ini_has "City Name=Istanbul" "messages=0")
}
check "with its folder read-only, Korvana keeps its settings in %LOCALAPPDATA%\\Korvana" \
  settings_move_to_the_user
report_goes_to_documents() {
  probe command Korvana 1028  # Reports > Monthly Timetable
  wait_for 20 test -s "$user_reports/korvana.txt" || { echo "  no $user_reports/korvana.txt"; return 1; }
  opened_file 'Documents\\Korvana\\korvana.txt'
}
check "the report is written to Documents\\Korvana and opened" report_goes_to_documents
check "Exit ends Korvana in the read-only folder" exit_korvana
[ "$read_only" = 1 ] && umount "$unicode_dir"

install_dir=$unicode_dir
check "uninstall from that folder ends" uninstall_silently
check "uninstall removes the Start-menu entry again" test ! -e "$start_menu/Korvana.lnk"

finish
