#!/usr/bin/env bash
# End-to-end cases of Korvana on a Windows PC of today, under Wine: the
# application manifest, a program folder named with Turkish and Arabic
# letters in a prefix whose ANSI code page (1252) has none of them, the
# hotkey's fallback when another program holds Windows logo key + A, and the
# manual where no program opens RTF files.
# Usage: e2e_platform_test.sh WINDOWS_BUILD_DIR
set -u -o pipefail  # a probe's exit status passes through its output filter
# Nothing leaves this computer: the whole script runs with loopback only.
. "$(dirname "$0")/../loopback_only.sh" "$@"
build=${1:?usage: e2e_platform_test.sh WINDOWS_BUILD_DIR}
build=$(cd "$build" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
data=$(cd "$here/../../data" && pwd)
. "$here/wine_env.sh"
. "$here/e2e_cases.sh"


wine_env_start
trap 'wine_env_stop' EXIT
# No sound card here: no audio driver, and no ALSA complaints.
wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d "" /f >/dev/null 2>&1
wineserver -w >/dev/null 2>&1

# --- The manifest is part of both programs. ---
manifest_in() {  # manifest_in EXE TEXT...: the executable holds every text
  local exe=$1 text
  shift
  for text in "$@"; do
    grep -q -a -F "$text" "$build/src/$exe" || { echo "  $exe lacks '$text'"; return 1; }
  done
}
check "korvana.exe carries visual styles, DPI awareness, supported OS, asInvoker, UTF-8" \
  manifest_in korvana.exe 'Microsoft.Windows.Common-Controls' '>PerMonitorV2, system<' \
  '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true<' \
  '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' \
  'level="asInvoker"' '>UTF-8</activeCodePage>'
check "korvana-cli.exe carries supported OS, asInvoker and UTF-8" \
  manifest_in korvana-cli.exe '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' 'level="asInvoker"' \
  '>UTF-8</activeCodePage>'

ansi_code_page() {
  wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP 2>/dev/null |
    tr -d '\r' | awk '$1 == "ACP" { print $3 }'
}
check "the prefix's ANSI code page is 1252" expect 1252 "$(ansi_code_page)"

# --- A folder named with letters outside code page 1252: "Şükrü", and
# "مستخدم" (Arabic: user). ---
app="$KORVANA_WINE_TMP/Şükrü مستخدم/Korvana"
mkdir -p "$app"
cp "$build/src/korvana.exe" "$data/korvana.csv" "$app/"
cp "$data/sounds/"*.wav "$app/" 2>/dev/null
cd "$app" || exit 1


calc="Calculation Parameters"
check "Korvana starts from the folder" start_korvana
first_run_saves() {
  probe wait-dialog "$calc" 20000 >/dev/null || { echo "  no first-run dialog"; return 1; }
  [ "$(probe checked "$calc" 1087)" = 1 ] && probe click "$calc" 1087  # type the place
  eventually 10 0 probe checked "$calc" 1087 || return 1
  probe set-text "$calc" 1089 Kayseri
  probe set-text "$calc" 1090 Turkey
  probe set-text "$calc" 1091 38.73
  probe set-text "$calc" 1092 35.48
  probe set-text "$calc" 1093 3
  probe click "$calc" 1
  probe dialog-gone "$calc" 5000 || { echo "  Save did not close the dialog"; return 1; }
  probe wait-dialog Options 20000 >/dev/null || { echo "  no Options dialog"; return 1; }
  probe click Options 1
  probe dialog-gone Options 5000 || { echo "  Save did not close Options"; return 1; }
  ini_has "City Name=Kayseri" "Latitude=3873" "Longitude=3548" "Time Zone=180"
}
check "the first run's dialogs write korvana.ini in the folder" first_run_saves
check "with no other program holding it, Korvana holds Windows logo key + A" \
  expect 0 "$(probe hotkey 8 65)"
check "Korvana exits" stop_korvana

# A name an earlier Korvana wrote in the system's code page 1252 ("K\366ln")
# reads as the same name under the UTF-8 code page.
sed -i 's/^City Name=Kayseri/City Name=K\xf6ln/' korvana.ini
# Another program holds Windows logo key + A, as Windows 11 does.
holder_log="$KORVANA_WINE_TMP/holder.txt"
probe hotkey 8 65 60000 >"$holder_log" &
holder=$!
wait_for 10 grep -q 1 "$holder_log"
# The notification area refuses Korvana's icon for its first 8 seconds, as
# at log-on before the shell is ready, and accepts it afterwards.
tray_log="$KORVANA_WINE_TMP/tray.txt"
probe fake-tray 8000 16000 >"$tray_log" &
tray=$!
wait_for 10 grep -q ready "$tray_log"
check "Korvana starts again from the folder" start_korvana
tip_written() { [[ "$(probe title Korvana)" == "Time remained to "* ]]; }
runs_without_icon() {
  wait_for 10 tip_written || { echo "  title '$(probe title Korvana)'"; return 1; }
}
check "refused by the tray, Korvana runs on and writes its tip" runs_without_icon
icon_added_later() {
  wait "$tray"
  local refused accepted
  read -r _ refused _ accepted < <(tail -n 1 "$tray_log")
  [ "${refused:-0}" -ge 2 ] || { echo "  refused ${refused:-0} times, not retried"; return 1; }
  [ "${accepted:-0}" -eq 1 ] || { echo "  accepted ${accepted:-0} times"; return 1; }
}
check "Korvana tries again until the tray accepts the icon, then stops" icon_added_later
no_first_run() { ! probe wait-dialog "$calc" 3000 >/dev/null; }
check "the settings are found again: no first-run dialog" no_first_run
settings_read_back() {
  probe command Korvana 1040
  probe wait-dialog "$calc" 10000 >/dev/null || return 1
  expect "K$(printf '\366')ln" "$(probe get-text "$calc" 1089)" &&
    expect 38.73 "$(probe get-text "$calc" 1091)" &&
    expect 35.48 "$(probe get-text "$calc" 1092)"
  local ok=$?
  probe click "$calc" 2
  probe dialog-gone "$calc" 5000
  return $ok
}
check "the dialog shows the settings written before the restart, a 1252 name too" \
  settings_read_back
full_view_title() { [[ "$(probe wait-dialog "K*" 1000)" == *"("* ]]; }
degree_sign_title() {
  probe command Korvana 1027
  local title
  probe wait-dialog "K*" 10000 >/dev/null || return 1
  # The full view's title holds the coordinates (the compact one the place).
  probe click "K*" 1131
  wait_for 5 full_view_title || return 1
  title=$(probe wait-dialog "K*" 10000) || return 1
  probe click "K*" 1
  probe dialog-gone "K*" 5000
  expect "K$(printf '\366')ln / Turkey  (38.73$(printf '\260')N, 35.48$(printf '\260')E, +3.00)" "$title"
}
check "the Timing dialog's title shows degree signs under the UTF-8 code page" degree_sign_title
check "Win+A held elsewhere: Korvana holds Windows logo key + Alt + A" \
  expect 0 "$(probe hotkey 9 65)"

# --- The manual: the RTF file, or the HTML page when no program opens RTF
# files. A command line stands for each program and notes the file. ---
cp "$data/korvana.rtf" "$data/korvana.html" "$app/"
notes="$WINEPREFIX/drive_c/opened.txt"
note_opened .rtf
note_opened .html
rtf_opens() {
  rm -f "$notes"
  probe command Korvana 1060
  opened_file 'korvana.rtf' || return 1
  sleep 1
  ! grep -q -a -i 'korvana.html' "$notes" || { echo "  the HTML page opened too"; return 1; }
}
check "User Manual opens korvana.rtf where a program takes it" rtf_opens
wine reg delete 'HKLM\Software\Classes\.rtf' /f >/dev/null 2>&1
html_opens() {
  rm -f "$notes"
  probe command Korvana 1060
  opened_file 'korvana.html'
}
check "User Manual opens korvana.html where no program takes RTF files" html_opens

check "Korvana exits again" stop_korvana
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
echo "platform end-to-end: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
