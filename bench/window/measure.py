#!/usr/bin/env python3
"""Window figures under Xvfb, side by side with the floor programs.

CPU share of one core over a span, medians of several runs: from /proc/PID/stat (the kernel's ticks,
one in 100 a second, so 0.1 % over 10 s is a single tick) and, where the kernel keeps it, the exact
time on the processor from /proc/PID/sched. For: the game
with nine businesses managed and 50 stars left alone, the same with the column dragged the whole
time, the pulsing bottom buttons over still rows against the same still rows without them; and the
floors: a bare window that only polls, one that also redraws the same small rectangle, the bare
window receiving the same drag. Start-up: the window's first picture and the first frame of the
game screen against a bare window's first present. The game's run shows one interstitial 12 s in:
it is closed first, as a player would, so that the figures are of the game and not of the ad.

  bench/window/measure.py --game build/tallyhaven --floor build/floor_window [--runs 3] [--seconds 20]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import stores  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")
WIDTH, HEIGHT = 1280, 720
AD_SHOWN_S = 13.0


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def cpu_exact_ms(pid):
    """Time on the processor in ms as the scheduler counts it, or None where it is not shown."""
    try:
        with open("/proc/%d/sched" % pid) as f:
            for line in f:
                if line.startswith("se.sum_exec_runtime"):
                    return float(line.split(":")[1])
    except (OSError, ValueError):
        pass
    return None


class Display:
    def __init__(self, number):
        self.name = ":%d" % number
        self.proc = subprocess.Popen(["Xvfb", self.name, "-screen", "0", "%dx%dx24" % (WIDTH, HEIGHT), "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)

    def env(self):
        e = dict(os.environ)
        e["DISPLAY"] = self.name
        return e

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def drag(display, seconds):
    # The column's middle at 1280x720: one long chain of moves, so no process is started per move.
    steps = ["mousemove", "640", "380", "mousedown", "1"]
    for _ in range(int(seconds / 0.034) + 1):
        steps += ["mousemove_relative", "--", "0", "-60", "sleep", "0.017", "mousemove_relative", "--", "0", "60",
                  "sleep", "0.017"]
    steps += ["mouseup", "1"]
    return subprocess.Popen(["xdotool"] + steps, env=display.env(), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def close_interstitial(display):
    # A returning game shows one interstitial a run, 12 s after its start: a player closes it with
    # the round button in the top right corner, and the figures are of the game under it.
    time.sleep(AD_SHOWN_S)
    u = min(WIDTH, HEIGHT)
    r, margin = max(22, u * 0.045), u * 0.035
    subprocess.run(["xdotool", "mousemove", str(round(WIDTH - margin - r)), str(round(margin + r)), "click", "1",
                    "mousemove", "0", str(HEIGHT // 2)], env=display.env(), check=True)


def share(display, command, seconds, warmup, dragging, game=False):
    proc = subprocess.Popen(command, env=display.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if game:
            close_interstitial(display)
        time.sleep(warmup)
        mover = drag(display, seconds + 1) if dragging else None
        if mover:
            time.sleep(0.5)
        t0, c0, e0 = time.monotonic(), cpu_ticks(proc.pid), cpu_exact_ms(proc.pid)
        time.sleep(seconds)
        t1, c1, e1 = time.monotonic(), cpu_ticks(proc.pid), cpu_exact_ms(proc.pid)
        if mover:
            mover.kill()
            mover.wait()
        exact = 0.1 * (e1 - e0) / (t1 - t0) if e0 is not None and e1 is not None else None
        return 100.0 * (c1 - c0) / TICKS / (t1 - t0), exact
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def game_command(game, store, folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    stores.write(store, folder)
    return [game, "--size", "%dx%d" % (WIDTH, HEIGHT), "--data-dir", folder]


def first_frame(display, game, folder):
    env = display.env()
    env["TALLYHAVEN_REPORT_START"] = "1"
    script = os.path.join(folder, "quit.txt")
    with open(script, "w") as f:
        f.write("wait 500\nquit\n")
    out = subprocess.run([game, "--size", "%dx%d" % (WIDTH, HEIGHT), "--data-dir", folder, "--script", script],
                         env=env, capture_output=True, text=True, timeout=60).stderr
    found = {}
    for line in out.splitlines():
        for key in ("first picture", "first frame of the game screen"):
            if line.startswith(key + ":"):
                found[key] = float(line.split(":")[1].split()[0])
    if len(found) < 2:
        raise RuntimeError("no first frame reported: " + out[-500:])
    return found["first picture"], found["first frame of the game screen"]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--floor", required=True)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--display", type=int, default=140)
    ap.add_argument("--only", default="")
    a = ap.parse_args()
    work = tempfile.mkdtemp(prefix="tallyhaven-window-")
    display = Display(a.display)
    results = {}
    try:
        cases = [
            ("floor: window that only polls", lambda: [a.floor, "poll"], False, 1),
            ("floor: redraws one small rectangle", lambda: [a.floor, "rect"], False, 1),
            ("floor: only polls, dragged", lambda: [a.floor, "poll"], True, 1),
            ("nine managed, 50 stars, left alone", lambda: game_command(a.game, "nine", work + "/g"), False, 5),
            ("nine managed, 50 stars, column dragged", lambda: game_command(a.game, "nine", work + "/g"), True, 5),
            ("still rows, pulsing buttons", lambda: game_command(a.game, "pulse", work + "/g"), False, 5),
            ("still rows, nothing pulsing", lambda: game_command(a.game, "calm", work + "/g"), False, 5),
        ]
        for name, command, dragging, warmup in cases:
            if a.only and a.only not in name:
                continue
            game = not name.startswith("floor")
            both = [share(display, command(), a.seconds, warmup, dragging, game) for _ in range(a.runs)]
            runs = [t for t, _ in both]
            exact = [e for _, e in both if e is not None]
            results[name] = statistics.median(exact) if len(exact) == len(both) else statistics.median(runs)
            line = "%-42s median %6.2f %% of a core  (runs: %s)" % (name, statistics.median(runs),
                                                                 ", ".join("%.2f" % r for r in runs))
            if len(exact) == len(both):
                line += "; exact median %.3f %% (runs: %s)" % (statistics.median(exact),
                                                             ", ".join("%.3f" % e for e in exact))
            print(line, flush=True)
        # The machine's own state moves every figure (a bare poll has cost 0.34 to 0.75 % of a core
        # here on different days): each figure against its floor from the same run is the steadier one.
        pairs = [("left alone against the window that only polls", "nine managed, 50 stars, left alone",
                  "floor: window that only polls"),
                 ("dragged against the bare window dragged", "nine managed, 50 stars, column dragged",
                  "floor: only polls, dragged"),
                 ("pulsing against still", "still rows, pulsing buttons", "still rows, nothing pulsing")]
        for label, top, bottom in pairs:
            if results.get(top) and results.get(bottom):
                print("%-48s %.2f×" % (label, results[top] / results[bottom]), flush=True)
        if not a.only or "start" in a.only:
            pictures, starts, floors = [], [], []
            for _ in range(max(a.runs, 5)):
                folder = work + "/s"
                game_command(a.game, "nine", folder)
                first_frame(display, a.game, folder)  # the first start leaves what a later start finds
                picture, start = first_frame(display, a.game, folder)
                pictures.append(picture)
                starts.append(start)
                out = subprocess.run([a.floor, "present"], env=display.env(), capture_output=True, text=True).stdout
                floors.append(float(out.split()[2]))
            floor = statistics.median(floors)
            print("bare window's first present: median %.1f ms (runs: %s)" % (floor, ", ".join("%.0f" % f for f in floors)))
            for name, runs in (("first picture", pictures), ("first frame of the game screen", starts)):
                print("start to %s: median %.1f ms (runs: %s); ratio %.2f" % (
                    name, statistics.median(runs), ", ".join("%.0f" % s for s in runs), statistics.median(runs) / floor),
                    flush=True)
    finally:
        display.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
