#!/usr/bin/env python3
"""Peak memory of the game's window, by phase, with where the resident pages are.

Runs the game under the offscreen video driver with a touch script, samples /proc/PID/smaps while it runs,
and prints for each phase (start, title, playing) its highest resident size and the parts it is made of:
the shader compiler's code (libLLVM), the GL driver's code, other code, the malloc heap, anonymous
mappings (large allocations, thread stacks, the rasteriser's bins, the audio mixer) and the rest. The
process's own peak (ru_maxrss, what /usr/bin/time calls the maximum resident set size) closes each run.

  tools/memory/memprobe.py build/default/app/mirafen --runs 3

Phases start at log lines of the game: the title once the hub has started, playing once the game scene
has placed its player. Sampling every 20 ms can miss a peak that lasts less; ru_maxrss does not.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

PHASES = [
    ("start", None),
    ("title", re.compile(r"\[Loomkit\] MFManager : Initialize")),
    ("playing", re.compile(r"\[Player\] \d+ monsters on the couches")),
]
PARTS = ["llvm", "driver", "code", "heap", "anon", "stack", "other"]


def classify(name, exe_dir):
    if name == "[heap]":
        return "heap"
    if name.startswith("[stack"):
        return "stack"
    if name == "" or name.startswith("[anon"):
        return "anon"
    if name.startswith("/"):
        base = os.path.basename(name)
        if base.startswith("libLLVM"):
            return "llvm"
        if "_dri.so" in base or base.startswith(("libgallium", "libGLX_mesa", "libglapi", "libEGL_mesa")):
            return "driver"
        if ".so" in base or name.startswith(exe_dir) or os.access(name, os.X_OK):
            return "code"
    return "other"


def sample(pid, exe_dir):
    """Resident kB by part, plus the total, or None once the process is gone."""
    parts = dict.fromkeys(PARTS, 0)
    try:
        with open(f"/proc/{pid}/smaps") as f:
            name = ""
            for line in f:
                if line[0].isdigit() or line[0] in "abcdef" and "-" in line.split(" ", 1)[0]:
                    fields = line.split(None, 5)
                    name = fields[5].strip() if len(fields) > 5 else ""
                elif line.startswith("Rss:"):
                    parts[classify(name, exe_dir)] += int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        return None
    parts["total"] = sum(parts[p] for p in PARTS)
    return parts


def run_once(args, data_dir, script):
    env = dict(os.environ)
    for k, v in (("SDL_VIDEODRIVER", "offscreen"), ("SDL_AUDIODRIVER", "dummy"), ("ALSOFT_DRIVERS", "null"),
                 ("LP_NUM_THREADS", "1")):
        env.setdefault(k, v)
    cmd = [args.exe, "--data-dir", data_dir, "--screen", args.screen, "--input", script,
           "--seconds", str(args.seconds)]
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    phase = [0]
    log = []

    def read_log():
        for line in proc.stderr:
            log.append(line)
            for i in range(phase[0] + 1, len(PHASES)):
                if PHASES[i][1].search(line):
                    phase[0] = i
                    break

    reader = threading.Thread(target=read_log, daemon=True)
    reader.start()
    exe_dir = os.path.dirname(os.path.dirname(os.path.abspath(args.exe)))
    peaks = [None] * len(PHASES)
    while True:
        # Reaped here rather than by Popen, for this child's own peak.
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid == proc.pid:
            break
        s = sample(proc.pid, exe_dir)
        if s:
            p = phase[0]
            if peaks[p] is None or s["total"] > peaks[p]["total"]:
                peaks[p] = s
        time.sleep(args.interval)
    proc.returncode = os.waitstatus_to_exitcode(status)
    reader.join(timeout=2)
    if proc.returncode != 0:
        sys.stderr.write("".join(log[-20:]))
        raise SystemExit(f"the game exited with {proc.returncode}")
    return peaks, usage.ru_maxrss


def mib(kb):
    return f"{kb / 1024:6.1f}"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("exe")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--screen", default="624x1344")
    ap.add_argument("--seconds", type=float, default=12)
    ap.add_argument("--input", help="touch script; the default taps Play after one second")
    ap.add_argument("--interval", type=float, default=0.02)
    args = ap.parse_args()

    work = tempfile.mkdtemp(prefix="memprobe-")
    try:
        script = args.input
        if not script:
            script = os.path.join(work, "play.jsonl")
            with open(script, "w") as f:
                f.write('{"t":1.0,"tap":"Canvas/MenuHome/bPlay"}\n')
        results = []
        for r in range(args.runs):
            data_dir = os.path.join(work, f"data{r}")
            os.makedirs(data_dir)
            results.append(run_once(args, data_dir, script))
        with open("/proc/loadavg") as f:
            load = " ".join(f.read().split()[:3])
        print(f"{args.runs} runs, {args.screen}, {args.seconds:g} s, load average {load}")
        print("MiB, min / median / max over the runs of each phase's highest sample")
        print(f"{'phase':8} {'part':7} {'min':>6} {'median':>6} {'max':>6}")
        for i, (name, _) in enumerate(PHASES):
            seen = [p[i] for p, _ in results if p[i]]
            if not seen:
                print(f"{name:8} (not reached)")
                continue
            for part in ["total"] + PARTS:
                vals = sorted(s[part] for s in seen)
                print(f"{name if part == 'total' else '':8} {part:7} {mib(vals[0])} "
                      f"{mib(statistics.median(vals))} {mib(vals[-1])}")
        peaks = sorted(m for _, m in results)
        print(f"{'peak':8} {'maxrss':7} {mib(peaks[0])} {mib(statistics.median(peaks))} {mib(peaks[-1])}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
