#!/usr/bin/python3
"""Batch costs of rotekar-calc --jsonl side by side, in one run, as CPU time per line.

Two workloads, each a JSON Lines file made here:
  sheets  N copies of the default sheet without advice (the request of bench/jsonl_batch.sh),
          against the numpy peer bench/numpy_batch.py, which must answer byte for byte alike;
  judged  M copies of docs/examples/job.json on one line: advice, a check run and a rotor (the
          spread's 10,000 draws, the tolerance's 2,000 and the trim's 500).
With --before, an older rotekar-calc runs beside the current one on both (its sheet answers
must be the same bytes).

Every program runs pinned to one core (taskset -c CORE), alternately, RUNS times after one
unrecorded round; the figure is the child's CPU time, user + system (os.wait4), which the
other work on a shared machine changes far less than the elapsed time. Prints every run, the
medians, and the ratios of the medians:

    bench/batch_ratios.py build/cli/rotekar-calc --before /tmp/old/rotekar-calc
"""
import argparse
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
SHEET = ('{"fields":{"EditV10":"7,2","EditF10":"238","EditV11":"4,9","EditF11":"114",'
         '"EditV12":"4,0","EditF12":"79","EditV13":"8,2","EditF13":"123","EditV20":"13,5",'
         '"EditF20":"296","EditV21":"9,2","EditF21":"347","EditV22":"12,0","EditF22":"292",'
         '"EditV23":"9,7","EditF23":"231","EditV30":"3,5","EditF30":"128","EditV31":"2,7",'
         '"EditF31":"251","EditV32":"6,3","EditF32":"396","EditV33":"9,5","EditF33":"43"},'
         '"decimal_symbol":","}')
JUDGED_GOAL_MS = 5.0
SHEETS_GOAL_RATIO = 5.0


def run(command, stdin_path, stdout_path, core):
    """CPU seconds (user + system) of one run of `command`."""
    if core is not None and shutil.which("taskset"):
        command = ["taskset", "-c", str(core)] + command
    with open(stdin_path, "rb") as stdin, open(stdout_path, "wb") as stdout:
        child = subprocess.Popen(command, stdin=stdin, stdout=stdout,
                                 env=dict(os.environ, OPENBLAS_NUM_THREADS="1"))
        _, status, usage = os.wait4(child.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{command}: exit status {os.waitstatus_to_exitcode(status)}")
    return usage.ru_utime + usage.ru_stime


def measure(name, lines, programs, workdir, runs, core):
    """programs: [(label, command)]; returns {label: [seconds per line]} and the outputs."""
    times = {label: [] for label, _ in programs}
    outputs = {}
    for round_ in range(runs + 1):
        order = programs if round_ % 2 == 0 else list(reversed(programs))
        for label, command in order:
            out = workdir / f"{name}-{label}.out"
            seconds = run(command, workdir / f"{name}.jsonl", out, core)
            outputs[label] = out
            if round_ > 0:  # the first round only warms the caches
                times[label].append(seconds / lines)
    return times, outputs


def show(name, lines, times, unit, scale):
    print(f"\n{name}: {lines} lines, CPU time a line ({unit}), {len(next(iter(times.values())))} runs")
    for label, values in times.items():
        runs = " ".join(f"{v * scale:.3g}" for v in values)
        print(f"  {label:<8} median {statistics.median(values) * scale:8.4g}   runs: {runs}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("calc", help="rotekar-calc to measure")
    parser.add_argument("--before", help="an older rotekar-calc to run beside it")
    parser.add_argument("--sheets", type=int, default=100000, help="lines of the sheet file")
    parser.add_argument("--judged", type=int, default=200, help="lines of the judged file")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--core", type=int, default=0, help="the core to pin to")
    args = parser.parse_args()

    calc = str(pathlib.Path(args.calc).resolve())
    before = str(pathlib.Path(args.before).resolve()) if args.before else None
    job = (HERE.parent / "docs" / "examples" / "job.json").read_text(encoding="utf-8")
    judged_line = " ".join(job.split("\n")).strip()

    with tempfile.TemporaryDirectory() as tmp:
        workdir = pathlib.Path(tmp)
        (workdir / "sheets.jsonl").write_text((SHEET + "\n") * args.sheets, encoding="utf-8")
        (workdir / "judged.jsonl").write_text((judged_line + "\n") * args.judged,
                                              encoding="utf-8")

        programs = [("calc", [calc, "--jsonl"]),
                    ("numpy", ["/usr/bin/python3", str(HERE / "numpy_batch.py")])]
        if before:
            programs.insert(1, ("before", [before, "--jsonl"]))
        sheets, sheet_out = measure("sheets", args.sheets, programs, workdir, args.runs,
                                    args.core)
        judged_programs = [p for p in programs if p[0] != "numpy"]
        judged, judged_out = measure("judged", args.judged, judged_programs, workdir,
                                     args.runs, args.core)

        show("sheets without advice", args.sheets, sheets, "µs", 1e6)
        show("judged lines (advice, check run, rotor)", args.judged, judged, "ms", 1e3)

        same = {label: sheet_out[label].read_bytes() == sheet_out["calc"].read_bytes()
                for label in sheet_out if label != "calc"}
        same_judged = {label: judged_out[label].read_bytes() == judged_out["calc"].read_bytes()
                       for label in judged_out if label != "calc"}

    median = {label: statistics.median(v) for label, v in sheets.items()}
    judged_median = {label: statistics.median(v) for label, v in judged.items()}
    print("\nratios of the medians")
    print(f"  sheets, numpy / calc: {median['numpy'] / median['calc']:.2f}"
          f" (goal at least {SHEETS_GOAL_RATIO:g})")
    if before:
        print(f"  sheets, numpy / before: {median['numpy'] / median['before']:.2f}")
        print(f"  sheets, before / calc: {median['before'] / median['calc']:.2f}")
        print(f"  judged, before / calc: {judged_median['before'] / judged_median['calc']:.2f}")
    print(f"  judged, calc: {judged_median['calc'] * 1e3:.2f} ms a line"
          f" (goal at most {JUDGED_GOAL_MS:g} ms)")
    for label, equal in same.items():
        print(f"  sheet answers of {label} {'the same bytes as' if equal else 'DIFFER from'} calc's")
    for label, equal in same_judged.items():
        print(f"  judged answers of {label} {'the same bytes as' if equal else 'differ from'}"
              " calc's")
    if not same.get("numpy", True):
        sys.exit("the numpy peer did not give the same answers: not the same work")


if __name__ == "__main__":
    main()
