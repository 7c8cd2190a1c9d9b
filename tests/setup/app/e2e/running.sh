# Setup end to end, running timers: an install over a timer that runs from the install
# folder closes it as a user would, its count kept, and starts it again; the uninstall
# closes it before it removes anything. /NOCLOSEAPPLICATIONS leaves it running, and a file
# that another program holds keeps its question. The real timer and the shipped Setup.
# Sourced by e2e.sh, which runs one case_NAME; CMake makes a test of each case.

# The shipped Setup and package in C:\dist, installed silently into the default folder,
# and the timer's first run, its welcome answered; $timer is the installed program in
# Windows' form.
install_real_timer() {
  put_setup dist "$SETUP_DIST/Quib.INA" "$SETUP_DIST/Setup.exe"
  mkdir -p "$c/logs"
  timer="C:\\$programs\\Quib\\Quib.exe"
  drive start 'C:\dist\Setup.exe /S' quiet 0 start "\"$timer\"" timer-welcome close Quib.exe
  forget_counts
}
forget_counts() { rm -f "$appdata/Vostrane/Quib/"dQuibTimes*; }
# The driver with the installed timer started first, a five-minute count running. The
# counts that the timers of an earlier driver kept (they end with its Wine session) are
# forgotten first, or that start would bring them back too.
drive_timer() {
  forget_counts
  drive start "\"$timer\" /m=5 g" timers-running 1 "$@"
}
running_question="Quib is running. Setup closes it, keeping its count, and starts it again after the install."

case_running_timer_interactive() { # needs dist
  install_real_timer
  step "The installer asks, closes the timer, installs and starts it again with its count running"
  drive_timer start 'C:\dist\Setup.exe /LOG=C:\logs\upgrade.log' window check IDC_AGREE 1 \
    click IDC_INSTALL question "$running_question" shot 'C:\close.bmp' answer 1 \
    question "Install Complete" answer 1 exit 0 timers-running 1
  convert "$c/close.bmp" "$SETUP_SHOTS/close-timer-question-$SETUP_ARCH.png" || fail "no screenshot"
  expect_log "$c/logs/upgrade.log" "Question: $running_question" "Answer: Continue with Install" "Timers closed: 1" \
    "File: $timer" "Exit code: 0"
  step "Two timers: both closed, and the one start after the install brings both counts back"
  drive_timer start "\"$timer\" /m=7 g" timers-running 2 start 'C:\dist\Setup.exe /LOG=C:\logs\two.log' \
    window check IDC_AGREE 1 click IDC_INSTALL question "$running_question" answer 1 \
    question "Install Complete" answer 1 exit 0 timers-running 2
  expect_log "$c/logs/two.log" "Timers closed: 2" "Exit code: 0"
  step "Abandoning at the question leaves the timer running and the install as it was"
  drive_timer start 'C:\dist\Setup.exe' window check IDC_AGREE 1 click IDC_INSTALL \
    question "$running_question" answer 2 exit 21 timers-running 1
  step "The uninstall says it closes the timer, closes it and removes everything"
  drive_timer start "\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\" /QUIB /LOG=C:\\logs\\remove.log" \
    question "This action will uninstall Quib and cannot be undone. It is running: Setup closes it first." \
    shot 'C:\uninstall.bmp' answer 1 \
    question "Delete User Settings" answer 1 question "Quib Removed" answer 1 exit 0 timers-running 0
  convert "$c/uninstall.bmp" "$SETUP_SHOTS/uninstall-running-question-$SETUP_ARCH.png" || fail "no screenshot"
  expect_log "$c/logs/remove.log" "Timers closed: 1" "Folder removed: C:\\$programs\\Quib\\" "Exit code: 0"
  expect_no_file "$c/$programs/Quib"
}

case_running_timer_silent() { # needs dist
  install_real_timer
  step "A silent install closes the timer without asking and starts it again with its count running;"
  step "a timer run from another folder is left alone"
  mkdir -p "$c/Other"
  cp "$c/$programs/Quib/Quib.exe" "$c/$programs/Quib/DefSet.txt" "$c/Other/"
  drive start 'C:\Other\Quib.exe /m=7 g' timers-running 1 start "\"$timer\" /m=5 g" timers-running 2 \
    start 'C:\dist\Setup.exe /S /LOG=C:\logs\silent.log' quiet 0 timers-running 2
  expect_log "$c/logs/silent.log" "Question: $running_question" "Silent answer: Continue with Install" \
    "Timers closed: 1" "File: $timer" "Exit code: 0"
  step "A silent uninstall closes it and removes everything"
  drive_timer start "\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\" /QUIB /S /LOG=C:\\logs\\remove.log" \
    quiet 0 timers-running 0
  expect_log "$c/logs/remove.log" "Timers closed: 1" "Exit code: 0"
  expect_no_file "$c/$programs/Quib"
}

case_running_timer_kept() { # needs dist
  install_real_timer
  step "/NOCLOSEAPPLICATIONS leaves the timer running: a silent install ends with 24, the install as it was"
  cp "$catalog/Quib.UNA" "$work/log-before"
  drive_timer start 'C:\dist\Setup.exe /S /NOCLOSEAPPLICATIONS /LOG=C:\logs\kept.log' quiet 24 \
    timers-running 1
  expect_log "$c/logs/kept.log" "Question: Cannot write Quib.exe. Is Quib still running?" "Exit code: 24"
  grep -q "Timers closed" "$c/logs/kept.log" && fail "expected no timer closed: $(cat "$c/logs/kept.log")"
  expect_same "$work/log-before" "$catalog/Quib.UNA"
  step "and a silent uninstall with it ends with 24 as well, the timer running"
  drive_timer \
    start "\"C:\\$programs\\Common Files\\Plovane\\Setup.exe\" /QUIB /S /NOCLOSEAPPLICATIONS /LOG=C:\\logs\\remove.log" \
    quiet 24 timers-running 1
  expect_file "$c/$programs/Quib/Quib.exe"
}

case_running_timer_held_file() { # needs dist
  install_real_timer
  local readme="C:\\$programs\\Quib\\ReadMe.htm"
  step "Another program holds a file: after the timer is closed, that file's question as before; abandoned, the timer runs again"
  drive_timer hold "$readme" start 'C:\dist\Setup.exe /LOG=C:\logs\abandoned.log' window \
    check IDC_AGREE 1 click IDC_INSTALL question "$running_question" answer 1 question "Cannot write ReadMe.htm" \
    shot 'C:\held.bmp' answer 2 exit 21 timers-running 1
  convert "$c/held.bmp" "$SETUP_SHOTS/held-file-question-$SETUP_ARCH.png" || fail "no screenshot"
  expect_log "$c/logs/abandoned.log" "Timers closed: 1" "Answer: Abandon installation" "Exit code: 21"
  step "Let go of, the install goes on and the timer comes back"
  drive_timer hold "$readme" start 'C:\dist\Setup.exe /LOG=C:\logs\held.log' window check IDC_AGREE 1 \
    click IDC_INSTALL question "$running_question" answer 1 question "Cannot write ReadMe.htm" release answer 1 \
    question "Install Complete" answer 1 exit 0 timers-running 1
  expect_log "$c/logs/held.log" "Timers closed: 1" "Question: Cannot write ReadMe.htm" "Exit code: 0"
}
