#!/usr/bin/env python3
"""Question panel above the workspace, under a real window manager.

Not part of CI. Drives the program the candidate's way on an X display that
runs a window manager (Xvfb + openbox at 1024x768 is the case it was written
for): starts unit 1, goes to question 5, plays the demonstration, lets it
end, goes on to question 6 and plays it there too, and after every step reads
the window manager's stacking list (_NET_CLIENT_LIST_STACKING). A panel found
below the workspace at any sample is a failure.

    DISPLAY=:57 python3 scripts/panel_stacking.py build/bin/ksexcel --tries 5 --load 6 --cpus 2,3 \
        --starve-wm $(pgrep -n openbox)

--load starts that many busy loops pinned (taskset) to --cpus, where the
program runs too, and stops them at the end whatever happens. Needs xdotool,
wmctrl, x11-utils (xprop) and, for --shots, imagemagick (import).
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def run(*args):
    return subprocess.run(args, capture_output=True, text=True).stdout


def windows():
    """Mapped client windows of the program: id -> (x, y, w, h)."""
    out = {}
    for line in run("wmctrl", "-l", "-G").splitlines():
        parts = line.split(None, 7)
        if len(parts) < 7:
            continue
        wid = int(parts[0], 16)
        out[wid] = tuple(int(v) for v in parts[2:6])
    return out


def stacking():
    """Bottom to top, as the window manager stacks them."""
    line = run("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    if "#" not in line:
        return []
    return [int(v.strip(), 16) for v in line.split("#", 1)[1].split(",") if v.strip()]


def find(kind):
    """The panel (about 332 x 242 at 1024x768) or the workspace (the full-width window)."""
    for wid, (x, y, w, h) in windows().items():
        if kind == "panel" and 250 <= w <= 420 and 180 <= h <= 320:
            return wid, (x, y, w, h)
        if kind == "workspace" and w >= 1000 and h >= 560:
            return wid, (x, y, w, h)
    return None, None


def wait_for(cond, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if cond():
            return True
        time.sleep(0.05)
    return False


def click(x, y):
    run("xdotool", "mousemove", str(x), str(y), "click", "1")


def panel_click(dx, dy):
    wid, g = find("panel")
    if not wid:
        return False
    click(g[0] + dx, g[1] + dy)
    return True


# Places on the panel at 1024x768 (the panel's own pixels).
NEXT = (92, 41)      # 下一题
DEMO = (291, 197)    # 操作演示


STRUCK = [0]   # demonstrations after which the panel had lost its stay-on-top


class Failure(Exception):
    pass


def order_ok(log, label):
    """True when the panel lies above the workspace (or one of them is not mapped)."""
    p, _ = find("panel")
    w, _ = find("workspace")
    s = stacking()
    if p is None or w is None or p not in s or w not in s:
        return True
    ok = s.index(p) > s.index(w)
    if not ok:
        state = run("xprop", "-id", hex(p), "_NET_WM_STATE").strip()
        log.append(f"{label}: panel {p:#x} under workspace {w:#x} in {[hex(v) for v in s]}; panel {state}")
    return ok


def watch(log, label, seconds, shots, shot_name):
    """Samples the order for a while; the count of samples with the panel below."""
    bad = 0
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not order_ok(log, label):
            bad += 1
            if shots and bad == 1:
                run("import", "-window", "root", shot_name)
        time.sleep(0.1)
    return bad


STALL = {"pid": 0, "seconds": 0.0}   # --stall-wm


def demo(log, label, shots, shot_name):
    if not panel_click(*DEMO):
        raise Failure(f"{label}: no panel to press 操作演示 on")
    if STALL["pid"]:
        # The window manager stopped while the demonstration plays: it hears
        # the panel's hide and its new show only afterwards, the race at its
        # worst. The demonstration ends meanwhile.
        time.sleep(0.05)
        os.kill(STALL["pid"], signal.SIGSTOP)
        try:
            time.sleep(STALL["seconds"])
        finally:
            os.kill(STALL["pid"], signal.SIGCONT)
    # The panel goes while the demonstration plays, and comes back at its end.
    elif not wait_for(lambda: find("panel")[0] is None, 10):
        raise Failure(f"{label}: the demonstration did not start")
    if not wait_for(lambda: find("panel")[0] is not None, 90):
        raise Failure(f"{label}: the demonstration did not end")
    bad = watch(log, label + " after the demonstration", 3.0, shots, shot_name)
    # Whether the race struck: the window manager dealt with the panel's
    # hide after its new show and dropped its stay-on-top.
    p, _ = find("panel")
    if p is not None and "_NET_WM_STATE_ABOVE" not in run("xprop", "-id", hex(p), "_NET_WM_STATE"):
        log.append(f"{label}: the panel came back without _NET_WM_STATE_ABOVE")
        STRUCK[0] += 1
    return bad


def one_try(prog, n, shots, outdir):
    log = []
    bad = [0]
    try:
        steps(prog, n, shots, outdir, log, bad)
    except Failure as e:
        # A panel under the workspace takes the press meant for it: the
        # next step cannot start. That counts against the panel.
        if not bad[0]:
            raise
        log.append(f"stopped: {e}")
    return bad[0], log


def steps(prog, n, shots, outdir, log, bad_box):
    bad = 0
    folder = tempfile.mkdtemp(prefix="panelrace_")
    app = os.path.join(folder, "bin")
    src = os.path.dirname(os.path.abspath(prog))
    os.mkdir(app)
    for name in os.listdir(src):
        p = os.path.join(src, name)
        if name in ("ksexcel", "libks_transfer.so", "sMenu.sys", "ver.txt") or name.endswith(".CUR"):
            shutil.copy2(p, app)
        elif name in ("examdata", "exceldata"):
            shutil.copytree(p, os.path.join(app, name))
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", HOME=folder, XDG_RUNTIME_DIR=folder,
               XDG_CONFIG_HOME=os.path.join(folder, ".config"))
    os.chmod(folder, 0o700)
    cpus = os.environ.get("PANELRACE_CPUS")
    cmd = (["taskset", "-c", cpus] if cpus else []) + [os.path.join(app, "ksexcel")]
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if not wait_for(lambda: any(w >= 700 for (_, _, w, _) in windows().values()), 90):
            raise Failure("no home screen")
        time.sleep(1.0)
        click(347, 358)        # 单元练习
        time.sleep(1.5)
        click(771, 606)        # 开始学习 (unit 1 is chosen)
        if not wait_for(lambda: find("panel")[0] is not None, 20):
            raise Failure("no panel")
        time.sleep(1.5)
        bad += watch(log, "start", 1.0, shots, f"{outdir}/try{n}_start.png")
        for _ in range(4):     # question 5
            panel_click(*NEXT)
            time.sleep(0.8)
            bad += watch(log, "next", 0.5, shots, f"{outdir}/try{n}_next.png")
        bad += demo(log, "Q5", shots, f"{outdir}/try{n}_q5.png")
        panel_click(*NEXT)     # question 6
        bad += watch(log, "Q6 after 下一题", 2.0, shots, f"{outdir}/try{n}_q6next.png")
        bad += demo(log, "Q6", shots, f"{outdir}/try{n}_q6.png")
        panel_click(*NEXT)     # question 7: the press lands on the panel, not on the sheet
        bad += watch(log, "Q7 after 下一题", 2.0, shots, f"{outdir}/try{n}_q7next.png")
        if shots:
            run("import", "-window", "root", f"{outdir}/try{n}_end.png")
    finally:
        bad_box[0] = bad
        proc.terminate()
        try:
            proc.wait(10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("prog")
    ap.add_argument("--tries", type=int, default=3)
    ap.add_argument("--load", type=int, default=0, help="busy loops to start")
    ap.add_argument("--cpus", default="", help="cores of the program and the busy loops")
    ap.add_argument("--shots", default="", help="folder for screenshots of a failure")
    ap.add_argument("--starve-wm", type=int, default=0, metavar="PID",
                    help="the window manager's pid: pinned to --cpus at nice 19 while the tries run, "
                         "so it answers late, as on a slow, busy machine")
    ap.add_argument("--stall-wm", nargs=2, metavar=("PID", "SECONDS"),
                    help="stop the window manager (SIGSTOP) from the press on 操作演示 for SECONDS, "
                         "longer than the demonstration")
    a = ap.parse_args()
    if a.stall_wm:
        STALL["pid"], STALL["seconds"] = int(a.stall_wm[0]), float(a.stall_wm[1])
    if a.cpus:
        os.environ["PANELRACE_CPUS"] = a.cpus
    busy = []
    failed_tries = 0
    wm_nice = None
    try:
        if a.starve_wm:
            wm_nice = os.getpriority(os.PRIO_PROCESS, a.starve_wm)
            if a.cpus:
                run("taskset", "-a", "-p", "-c", a.cpus, str(a.starve_wm))
            os.setpriority(os.PRIO_PROCESS, a.starve_wm, 19)
        for _ in range(a.load):
            cmd = (["taskset", "-c", a.cpus] if a.cpus else []) + ["sh", "-c", "while :; do :; done"]
            busy.append(subprocess.Popen(cmd))
        for n in range(1, a.tries + 1):
            try:
                bad, log = one_try(a.prog, n, a.shots, a.shots or ".")
            except Failure as e:
                print(f"try {n}: could not run: {e}")
                continue
            failed_tries += bad > 0
            print(f"try {n}: {'PANEL UNDER THE WORKSPACE' if bad else 'panel on top'} ({bad} bad samples)")
            for line in log[:6]:
                print("   ", line)
    finally:
        for b in busy:
            b.kill()
            b.wait()
        if wm_nice is not None:
            os.setpriority(os.PRIO_PROCESS, a.starve_wm, wm_nice)
    print(f"{failed_tries} of {a.tries} tries showed the panel under the workspace; "
          f"after {STRUCK[0]} demonstrations the panel had lost its stay-on-top")
    return 1 if failed_tries else 0


if __name__ == "__main__":
    sys.exit(main())
