#!/usr/bin/env python3
"""The game's wake-ups counted from outside, by strace and /proc.

  wakeups.py GAME DATA

1. The terminal game (muted, speed "486", seed 7) in tmux at 80x25 under
   strace: every return from a wait (ppoll) is a wake-up; one that neither a
   write nor a read follows before the next wait showed and took nothing (a
   ppoll with a zero timeout only looks, and is no wake-up).
   Counted per screen: the title, the selection screen left alone, the help
   screen left alone, a match.
2. The same seed's demonstration in the terminal and in a window (under the
   Xvfb this script is started in, when DISPLAY is set), without strace: the
   process's wake-ups (voluntary context switches of all its threads) and its
   processor time over the same 15 s of the demonstration, from /proc.

With BRAWL_WAKE_DEBUG set, each do-nothing wake-up is printed with the calls
around it, and the /proc figures are left out.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

GAME, DATA = sys.argv[1], sys.argv[2]
SOCKET = "brawlwake%d" % os.getpid()


def tm(*args):
    return subprocess.run(["tmux", "-L", SOCKET] + list(args), capture_output=True, text=True)


def pane():
    return tm("capture-pane", "-p", "-t", "w").stdout


def wait_for(pred, most):
    end = time.time() + most
    while time.time() < end:
        if pred(pane()):
            return True
        time.sleep(0.05)
    return False


def pid_of_game():
    out = subprocess.run(["pgrep", "-n", "-f", "^" + re.escape(GAME)], capture_output=True,
                         text=True).stdout.split()
    return int(out[0]) if out else None


def use_of(pid):
    """(cpu seconds, wake-ups) of all the process's tasks."""
    cpu, wakes = 0, 0
    base = "/proc/%d/task" % pid
    for task in os.listdir(base):
        with open(os.path.join(base, task, "schedstat")) as f:
            cpu += int(f.read().split()[0])
        with open(os.path.join(base, task, "status")) as f:
            for line in f:
                if line.startswith("voluntary_ctxt_switches:"):
                    wakes += int(line.split()[1])
    return cpu / 1e9, wakes


def strace_screens():
    trace = tempfile.mktemp(prefix="brawl_wake_", suffix=".st")
    tm("new-session", "-d", "-s", "w", "-x", "80", "-y", "25",
       "strace -f -ttt -e trace=ppoll,write,read -o %s %s --mute --speed 2 --seed 7 --data %s"
       % (trace, GAME, DATA))
    marks = [("title", time.time())]
    ok = wait_for(lambda p: "Wins:" in p, 120)
    time.sleep(0.5)
    marks.append(("selection (idle)", time.time()))
    time.sleep(3)
    marks.append(("-", time.time()))
    tm("send-keys", "-t", "w", "F1")
    ok = ok and wait_for(lambda p: "F1 - Brings up this screen" in p, 10)
    time.sleep(0.5)
    marks.append(("help (idle)", time.time()))
    time.sleep(3)
    marks.append(("-", time.time()))
    tm("send-keys", "-t", "w", "Escape")
    ok = ok and wait_for(lambda p: "Wins:" in p, 10)
    time.sleep(0.3)
    marks.append(("-", time.time()))
    tm("send-keys", "-t", "w", "Enter")
    ok = ok and wait_for(lambda p: "Wins:" not in p, 10)
    marks.append(("match", time.time()))
    ok = ok and wait_for(lambda p: "Wins:" in p, 300)
    marks.append(("-", time.time()))
    tm("send-keys", "-t", "w", "Escape")
    time.sleep(1)
    tm("kill-server")
    if not ok:
        print("strace run: the session did not go as scripted")
    lines = open(trace).read().splitlines()
    os.unlink(trace)
    # The game's main thread: the one that waits most.
    counts = {}
    for line in lines:
        if " ppoll(" in line:
            counts[line.split()[0]] = counts.get(line.split()[0], 0) + 1
    if not counts:
        print("strace run: no waits seen")
        return
    main = max(counts, key=counts.get)
    calls = []
    for line in lines:
        parts = line.split(None, 2)
        if len(parts) < 3 or parts[0] != main:
            continue
        m = re.match(r"(\w+)\(", parts[2])
        if not m:
            continue
        name = m.group(1)
        # A ppoll with a zero timeout looks without sleeping: no wake-up.
        if name == "ppoll" and "{tv_sec=0, tv_nsec=0}" in parts[2]:
            name = "look"
        calls.append((float(parts[1]), name))
    waits = [i for i, c in enumerate(calls) if c[0] and c[1] == "ppoll"]
    per = {}
    for k, i in enumerate(waits):
        end = waits[k + 1] if k + 1 < len(waits) else len(calls)
        did = any(calls[j][1] in ("write", "read") for j in range(i + 1, end))
        at = calls[i][0]
        screen = None
        for name, start in marks:
            if at >= start:
                screen = name
        if screen in (None, "-"):
            continue
        total, nothing = per.get(screen, (0, 0))
        per[screen] = (total + 1, nothing + (0 if did else 1))
        if not did and os.environ.get("BRAWL_WAKE_DEBUG"):
            print("  do-nothing on the %s: %s" % (screen, [c for c in calls[max(0, i - 3):end + 2]]))
    spans = {}
    for n, (name, start) in enumerate(marks):
        if name != "-" and n + 1 < len(marks):
            spans[name] = marks[n + 1][1] - start
    print("strace, muted, speed 486, seed 7 (a wake-up that shows or reads nothing: do-nothing)")
    for name in ("title", "selection (idle)", "help (idle)", "match"):
        total, nothing = per.get(name, (0, 0))
        print("  %-18s %5d wake-ups in %5.1f s, %3d do-nothing (%.2f a second)"
              % (name, total, spans.get(name, 0), nothing, nothing / max(0.001, spans.get(name, 1))))


def demo_use(window):
    args = "%s --mute --demo --speed 2 --seed 7 --data %s%s" % (GAME, DATA,
                                                                " --window" if window else "")
    tm("new-session", "-d", "-s", "w", "-x", "80", "-y", "25", args)
    time.sleep(0.5)
    pid = pid_of_game()
    if pid is None:
        tm("kill-server")
        return None
    time.sleep(9.5)
    cpu0, wakes0 = use_of(pid)
    t0 = time.time()
    time.sleep(15)
    cpu1, wakes1 = use_of(pid)
    wall = time.time() - t0
    tm("kill-server")
    time.sleep(0.5)
    return (cpu1 - cpu0) / wall, (wakes1 - wakes0) / wall


strace_screens()
if os.environ.get("BRAWL_WAKE_DEBUG"):
    sys.exit(0)
term = demo_use(False)
print("/proc, the demonstration (muted, 486, seed 7), 15 s from 10 s after start:")
if term:
    print("  terminal: cpu/wall %.5f, %.1f wake-ups/s" % term)
if os.environ.get("DISPLAY"):
    win = demo_use(True)
    if win and term:
        print("  window:   cpu/wall %.5f, %.1f wake-ups/s  (%.2f times the terminal's processor,"
              " %.2f times its wake-ups)" % (win[0], win[1], win[0] / max(1e-9, term[0]),
                                             win[1] / max(1e-9, term[1])))
else:
    print("  window: no DISPLAY")
