#!/usr/bin/env bash
# Devices that download a campaign from the content stand-in, end to end over loopback.
#   campaign_download.sh QUIZ QUIZ_SERVER CONTENT_STANDIN play|start-up
# play: three fresh devices cannot create a room for want of content; each opens the settings menu
#   with five quick taps, downloads, restarts, and they meet in one room and play the campaign
#   "Lantern", with its adverts after the fifth and the tenth question; the posted report names it and its id.
# start-up: one device after its download: the same document offers no download; a changed one is
#   downloaded at start; answers 500 and 404 and a server that does not listen change nothing on disk
#   and the room connection still starts; a device killed in the middle of a download is told at the
#   next start that the content was not downloaded properly, and the download runs again; Restart tapped
#   as soon as a download at start offers it leaves nothing to download at the next start; a document whose
#   only campaign has no name changes nothing on disk; one whose first campaign is "../evil" selects the
#   good campaign; after "Reset to default" and the in-app Restart the missing-content alert shows.
set -euo pipefail
quiz=$1 server=$2 standin=$3 scenario=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
source "$here/session_lib.sh"
form=MainCanvas/RegistrationCanvas/CreateJoinRoom
start_servers

# The form filled and submitted once without content: the alert, no room.
refused_submit_lines() {
  echo "waitfor $form/PlayerForm/Name 30"
  echo "type $form/PlayerForm/Name $1"
  echo "type $form/PlayerForm/Email $(tr 'A-Z' 'a-z' <<<"$1")@example.org"
  echo "type $form/PlayerForm/Division North"
  echo "tap $form/Consent/Toggle"
  echo "tapwhen $form/Play 10"
  echo "waitfor MainCanvas/DataMissing 10"
  echo "wait 2.5"
}

# A script that first downloads; `then` is a file of lines to run after the restart.
write_download_script() {
  local name=$1 then=$2
  { refused_submit_lines "$name"; download_lines; cat "$then"; } >"$work/$name.download"
  mv "$work/$name.download" "$work/$name.input"
}

# Digest of the device's content tree, to tell whether anything on disk changed.
tree_digest() { (cd "$work/$1/UpdateData" && find . -type f -print0 | sort -z | xargs -0 md5sum | md5sum); }
campaign_requests() { grep -l '^GET /api/v1/campaigns' "$work"/content/*.request 2>/dev/null | wc -l; }
await_quit() {
  local name=$1
  wait "${device_pid[$name]}" || fail "$name exited with an error"
  unset "device_pid[$name]"
}

case "$scenario" in
play)
  players=(Ada Bea Cid)
  lantern=12
  write_script Ada master "${#players[@]}" "$lantern"
  write_download_script Ada "$work/Ada.input"
  start_device Ada fresh
  await_line "$work/Ada.log" '.*\(created room\).*' 120 >/dev/null || fail "Ada created no room"
  for name in "${players[@]:1}"; do
    write_script "$name" player "${#players[@]}" "$lantern"
    write_download_script "$name" "$work/$name.input"
    start_device "$name" fresh
    await_line "$work/$name.log" '.*\(Players in room\).*' 120 >/dev/null || fail "$name entered no room"
  done
  report=$(await_report) || fail "expected one session report, got: $(ls "$work/content")"
  sleep 1
  script_errors "${players[@]}"
  for name in "${players[@]}"; do
    [ "$(count_in "$name" "Playable Data missing Alert!")" -eq 1 ] || fail "$name was not stopped for want of content"
    [ "$(count_in "$name" "created room")" -le 1 ] || fail "$name created more than one room"
    grep -q "0000000 Questions From API Loaded" "$work/$name.log" || fail "$name did not read the downloaded questions"
    grep -q "Lantern question 1 (en)" "$work/$name/UpdateData/Questions/Lantern/en/Question.json" ||
      fail "$name's question file is not the campaign's"
    [ "$(wc -w <<<"$(questions_of "$name")")" -eq "$lantern" ] || fail "$name was asked $(questions_of "$name")"
    [ "$(questions_of "$name")" = "$(questions_of Ada)" ] || fail "$name played another sequence"
    # Lantern allows adverts: the text tip after the fifth question, the video tip after the tenth.
    grep -q "Advert shown: TEXT_AD 0-0-0" "$work/$name.log" || fail "$name showed no text advert"
    grep -q "Advert shown: VIDEO_AD 0-0-0" "$work/$name.log" || fail "$name showed no video advert"
    ! grep -q "Failed to open video!" "$work/$name.log" || fail "$name could not open the video advert"
  done
  grep -q '"campaign": "Lantern"' "$report" || fail "the report does not name the campaign: $(head -c 300 "$report")"
  grep -q '"campaignID": 21' "$report" || fail "the report does not carry the campaign's id"
  for name in "${players[@]}"; do stop_device "$name"; done
  echo "three devices downloaded Lantern and played its $lantern questions: $(questions_of Ada)"
  ;;
start-up)
  # The first download through the menu; the device then quits.
  printf 'wait 1\n' >"$work/after"
  write_download_script Dee "$work/after"
  start_device Dee fresh
  await_line "$work/Dee.log" '.*\(Campaigns of this game: 2 of 4\).*' 60 >/dev/null || fail "Dee did not download"
  await_line "$work/Dee.log" '.*\(Last Download was successful\).*' 60 >/dev/null || fail "Dee did not restart"
  stop_device Dee
  downloaded=$(tree_digest Dee)

  check_start() {  # runs Dee until its start-up check is over; $1 names the run
    mv "$work/Dee.log" "$work/Dee.$1.log" 2>/dev/null || true
    printf 'wait 1\n' >"$work/Dee.input"
    start_device Dee fresh
    await_count Dee "Room client: linked" 1 60 || fail "$1: the room connection did not start"
  }

  before=$(campaign_requests)
  check_start same
  sleep 0.5
  grep -q '\$\$\$# Last Download was successful. No need to download again!' "$work/Dee.log" || fail "same: a download was offered"
  [ "$(count_in Dee "Campaigns document received")" -eq 0 ] || fail "same: a download ran"
  [ "$(campaign_requests)" -eq $((before + 1)) ] || fail "same: $(($(campaign_requests) - before)) campaign requests"
  stop_device Dee

  for failure in 500 404 down; do
    if [ "$failure" = down ]; then
      CONTENT_SERVER=http://127.0.0.1:9 check_start "$failure"
    else
      echo "$failure" >"$work/content/campaigns.status"
      check_start "$failure"
    fi
    await_line "$work/Dee.log" '.*\(Server Error in AutoUpdateFromApiCtrl\).*' 30 >/dev/null || fail "$failure: no popup"
    stop_device Dee
    rm -f "$work/content/campaigns.status"
    [ "$(tree_digest Dee)" = "$downloaded" ] || fail "$failure: the content on disk changed"
  done

  sed 's/Lantern question 1 (en)/Lantern question one (en)/' "$work/content/served.json" >"$work/content/campaigns.json"
  sleep 0.2
  check_start changed
  await_line "$work/Dee.log" '.*\(Need to update. AutoUpdate controller\).*' 30 >/dev/null || fail "changed: no download offered"
  await_line "$work/Dee.log" '.*\(Campaigns of this game: 2 of 4\).*' 60 >/dev/null || fail "changed: no download at start"
  for _ in $(seq 200); do grep -qs "question one" "$work/Dee/UpdateData/Questions/Lantern/en/Question.json" && break; sleep 0.05; done
  grep -q "Lantern question one (en)" "$work/Dee/UpdateData/Questions/Lantern/en/Question.json" || fail "changed: old questions kept"
  stop_device Dee

  # Killed between the deletion of the old content and the end of the download, at real speed.
  sed -i 's/Lantern question one (en)/Lantern question uno (en)/' "$work/content/campaigns.json"
  sleep 0.2
  mv "$work/Dee.log" "$work/Dee.changed.log"
  printf 'wait 1\n' >"$work/Dee.input"
  TIME_SCALE=1 start_device Dee fresh
  await_line "$work/Dee.log" '.*\(Downloading Common Images\).*' 60 >/dev/null || fail "killed: the download did not start"
  kill -KILL "${device_pid[Dee]}"
  wait "${device_pid[Dee]}" 2>/dev/null || true
  unset "device_pid[Dee]"
  check_start killed
  grep -q "Playable content missing: Error: Campaign Data not downloaded properly last time. Download again!" "$work/Dee.log" ||
    fail "killed: the next start did not say the content was not downloaded properly"
  await_line "$work/Dee.log" '.*\(Campaigns of this game: 2 of 4\).*' 60 >/dev/null || fail "killed: the download was not offered again"
  stop_device Dee

  # Restart tapped as soon as a download at start offers it: the next start downloads nothing.
  sed -i 's/Lantern question uno (en)/Lantern question dos (en)/' "$work/content/campaigns.json"
  sleep 0.2
  mv "$work/Dee.log" "$work/Dee.killed.log"
  printf 'tapwhen MainCanvas/RestartScreen/Box/Restart 120\nwait 1\n' >"$work/Dee.input"
  start_device Dee fresh
  await_line "$work/Dee.log" '.*\(Last Download was successful\).*' 60 >/dev/null || fail "restart: the reloaded scene downloaded again"
  stop_device Dee
  check_start restarted
  await_line "$work/Dee.log" '.*\(Last Download was successful\).*' 30 >/dev/null || fail "restarted: a download was offered"
  [ "$(count_in Dee "Campaigns document received")" -eq 0 ] || fail "restarted: a download ran"
  stop_device Dee
  downloaded=$(tree_digest Dee)

  # Only a nameless campaign: the download fails like any other and nothing on disk changes.
  echo '{"campaigns":[{"distributionModel":"B2C","compatibleGames":["Quillora"]}]}' >"$work/content/campaigns.json"
  sleep 0.2
  check_start nameless
  await_line "$work/Dee.log" '.*\(Server Error in UpdateDataParser\).*' 30 >/dev/null || fail "nameless: no failure popup"
  grep -q "No Campaigns Available!!!" "$work/Dee.log" || fail "nameless: the campaign was not refused"
  stop_device Dee
  [ "$(tree_digest Dee)" = "$downloaded" ] || fail "nameless: the content on disk changed"
  grep -q '"SelectedCampaignPrefs": "Lantern"' "$work/Dee/settings.json" || fail "nameless: the selection changed"

  # "../evil" listed first: it is dropped and the good campaign is selected.
  sed 's|^{"campaigns":\[|{"campaigns":[{"id":66,"name":"../evil","distributionModel":"B2C","compatibleGames":["Quillora"],"translations":[{"language":"en"}]},|' \
    "$work/content/served.json" >"$work/content/campaigns.json"
  sleep 0.2
  evil_digest=$(md5sum <"$work/content/campaigns.json" | cut -d' ' -f1)
  check_start evil
  await_line "$work/Dee.log" '.*\(Campaigns of this game: 2 of 5\).*' 60 >/dev/null || fail "evil: no download at start"
  for _ in $(seq 400); do grep -qs "$evil_digest" "$work/Dee/settings.json" && break; sleep 0.05; done
  grep -qs "$evil_digest" "$work/Dee/settings.json" || fail "evil: the download did not end"
  stop_device Dee
  grep -q 'Skipping the campaign "../evil"' "$work/Dee.log" || fail "evil: the campaign was not dropped with a log line"
  grep -q '"SelectedCampaignPrefs": "Lantern"' "$work/Dee/settings.json" || fail "evil: the good campaign is not the selection"
  ! grep -q 'evil' "$work/Dee/UpdateData/api_json" || fail "evil: the stored copy names it"
  [ ! -e "$work/evil" ] && [ ! -e "$work/Dee/evil" ] || fail "evil: a folder was made for it"

  # Reset to default, then the in-app Restart: no campaign is left and the missing-content alert shows.
  mv "$work/Dee.log" "$work/Dee.evil.log"
  { echo "waitfor $form/PlayerForm/Name 30"
    for _ in 1 2 3 4 5; do echo "tap MainCanvas/RegistrationCanvas/SettingsTap"; echo "wait 0.05"; done
    echo "wait 0.8"
    echo "tapwhen MainCanvas/SubMenu/Update 10"
    echo "tapwhen MainCanvas/SettingsMenu/Reset 10"
    echo "tapwhen MainCanvas/RestartScreen/Box/Restart 10"
    echo "wait 3"
    echo "waitfor MainCanvas/RegistrationCanvas/AlertSign 20"
    refused_submit_lines Dee; } >"$work/Dee.input"
  start_device Dee fresh
  await_count Dee "Playable Data missing Alert!" 1 90 || fail "reset: the form was not refused after the restart"
  stop_device Dee
  script_errors Dee
  grep -q "Playable content missing: Error: No campaign is available for this game" "$work/Dee.log" ||
    fail "reset: the restarted scene still holds a campaign"
  [ ! -e "$work/Dee/UpdateData/api_json" ] || fail "reset: the stored copy stays"
  echo "start-up: same, 500, 404, down, changed, killed, restarted, nameless, evil and reset all behaved"
  ;;
*) echo "unknown scenario $scenario"; exit 2 ;;
esac
echo "1 passed, 0 failed"
