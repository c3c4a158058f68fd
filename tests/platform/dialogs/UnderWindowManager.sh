#!/bin/sh
# Runs a command on the X display it is given with a window manager (openbox) that frames the
# windows and activates them, as an operator's desktop does: its focus changes come in steps
# (through no window) and, under load, late. The manager announces itself before the command.
#
#     xvfb-run -a sh UnderWindowManager.sh test_platform_dialogs --gtest_filter=...
openbox >/dev/null 2>&1 &
wm=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 1000 ] || ! kill -0 "$wm" 2>/dev/null; then
        echo "the window manager did not start" >&2
        kill "$wm" 2>/dev/null
        exit 1
    fi
    sleep 0.02
done
KESTREL_WINDOW_MANAGER=openbox "$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$rc"
