#!/usr/bin/python3
"""The advice of rotekar-calc against an independent computation with numpy.

Usage: check_advice.py PATH/TO/rotekar-calc

Synthetic jobs (run i+1 reads run 1 plus column i of a chosen influence table) and the
calculator's default sheet go through `rotekar-calc --jsonl` with advice members; numpy
recomputes the condition number, the first-order bound, the trial response, the weights,
their split onto positions with rounding, and the residual, and every figure must agree.
"""
import json
import subprocess
import sys

import numpy as np

RTOL = 1e-9
FIELDS = [f"Edit{k}{p}{r}" for p in (1, 2, 3) for r in range(4) for k in ("V", "F")]


def polar(amplitude, degrees):
    return amplitude * np.exp(1j * np.radians(degrees))


def synthetic(run_one, table):
    v1 = np.array([polar(*x) for x in run_one])
    t = np.array([[polar(*x) for x in row] for row in table])
    return [v1] + [v1 + t[:, i] for i in range(3)]


def texts_of(runs):
    """Amplitude and phase texts (point as decimal symbol) in field order."""
    readings = {}
    for r, v in enumerate(runs):
        for p in range(3):
            readings[f"EditV{p + 1}{r}"] = f"{abs(v[p]):.15f}"
            readings[f"EditF{p + 1}{r}"] = f"{np.degrees(np.angle(v[p])) % 360:.15f}"
    return readings


DEFAULT_SHEET = [
    ["7.2", "238", "13.5", "296", "3.5", "128"],
    ["4.9", "114", "9.2", "347", "2.7", "251"],
    ["4.0", "79", "12.0", "292", "6.3", "396"],
    ["8.2", "123", "9.7", "231", "9.5", "43"],
]


def default_texts():
    readings = {}
    for r, row in enumerate(DEFAULT_SHEET):
        for p in range(3):
            readings[f"EditV{p + 1}{r}"] = row[2 * p]
            readings[f"EditF{p + 1}{r}"] = row[2 * p + 1]
    return readings


JOBS = [
    ("well separated",
     texts_of(synthetic([(2, 30), (1.5, 200), (2.5, 100)],
                        [[(6, 40), (0, 0), (0, 0)], [(0, 0), (5, 160), (0, 0)],
                         [(0, 0), (0, 0), (4, 250)]])),
     {"trial_mass": [10, 20, 30], "positions": 8, "weight_step": 0.5}),
    ("nearly dependent",
     texts_of(synthetic([(3, 0), (2, 90), (4, 180)],
                        [[(5, 0), (2, 60), (2.1, 62)], [(1, 100), (4, 30), (4, 31)],
                         [(2, 270), (3, 200), (3.05, 201)]])),
     {"trial_mass": 50, "positions": 12}),
    ("weak trial",
     texts_of(synthetic([(10, 0), (10, 120), (10, 240)],
                        [[(8, 90), (0.3, 0), (0.2, 0)], [(0.3, 0), (1, 90), (0.3, 0)],
                         [(0.2, 0), (0.3, 0), (8, 330)]])),
     {"accuracy": {"amplitude_percent": 2, "phase_degrees": 3}}),
    ("default sheet", default_texts(),
     {"trial_mass": [20, 20, 20], "positions": 8, "weight_step": 0.5}),
    ("default sheet, percent", default_texts(), {"advice": True, "positions": 5}),
]

failures = []


def check(job, what, got, expected, atol=0.0):
    if got is None or expected is None:
        if got is not expected:
            failures.append(f"{job}: {what}: got {got}, expected {expected}")
        return
    if not np.isclose(got, expected, rtol=RTOL, atol=atol):
        failures.append(f"{job}: {what}: got {got!r}, expected {expected!r}")


def readings_of(fields):
    a = np.array([[float(fields[f"EditV{p + 1}{r}"]) for p in range(3)] for r in range(4)])
    f = np.array([[float(fields[f"EditF{p + 1}{r}"]) for p in range(3)] for r in range(4)])
    return a, f


def split(mass, theta, n):
    """The vector rule onto n positions; exactly on a position stays whole."""
    theta = theta % 360.0
    pitch = 360.0 / n
    first = min(int(np.floor(theta / pitch)), n - 1)
    if theta == first * 360.0 / n:
        return [(first, theta, mass)]
    a = first * 360.0 / n
    b = a + pitch
    s = np.sin(np.radians(b - a))
    return [(first, a, mass * np.sin(np.radians(b - theta)) / s),
            ((first + 1) % n, ((first + 1) % n) * 360.0 / n,
             mass * np.sin(np.radians(theta - a)) / s)]


def expected_advice(name, fields, members, advice):
    a, f = readings_of(fields)
    v = a * np.exp(1j * np.radians(f))
    t = np.array([[v[i + 1, d] - v[0, d] for i in range(3)] for d in range(3)])

    accuracy = members.get("accuracy", {"amplitude_percent": 5, "phase_degrees": 5})
    amp, ph = accuracy["amplitude_percent"] / 100, np.radians(accuracy["phase_degrees"])
    eps = abs((1 + amp) * np.exp(1j * ph) - 1)

    for i, run in enumerate(advice["trial_runs"]):
        change = (a[i + 1, i] - a[0, i]) / a[0, i] * 100
        phase = (f[i + 1, i] - f[0, i] + 180) % 360 - 180
        check(name, f"run {i + 2} amplitude change", run["amplitude_change_percent"], change)
        check(name, f"run {i + 2} phase change", run["phase_change_degrees"], phase, 1e-9)
        check(name, f"run {i + 2} ratio", run["influence_ratio"], abs(t[i, i]) / a[0, i])
        weak = abs(change) < 30 and abs(phase) < 30
        if run["weak"] != weak:
            failures.append(f"{name}: run {i + 2} weak: got {run['weak']}, expected {weak}")

    s = np.linalg.svd(t, compute_uv=False)
    sep = advice["separation"]
    for k in range(3):
        check(name, f"singular value {k + 1}", sep["singular_values"][k], s[k])
    cond = s[0] / s[-1]
    check(name, "condition number", sep["condition_number"], cond)
    e = np.array([[a[i + 1, d] + a[0, d] for i in range(3)] for d in range(3)])
    table_error = eps * np.linalg.norm(e) / s[0]
    check(name, "reading error", sep["reading_error"], eps)
    check(name, "table error", sep["table_error"], table_error)
    check(name, "first-order bound", sep["first_order_bound"], cond * (table_error + eps))
    if sep["singularity_not_excluded"] != bool(eps * np.linalg.norm(e) >= s[-1]):
        failures.append(f"{name}: singularity_not_excluded disagrees")

    w = np.linalg.solve(t, -v[0])
    trial = members.get("trial_mass")
    grams = None
    if trial is not None:
        grams = np.array(trial if isinstance(trial, list) else [trial] * 3, dtype=float)
        if len(grams) == 1:
            grams = np.repeat(grams, 3)
    unit = grams if grams is not None else np.full(3, 100.0)
    key = "grams" if grams is not None else "mass_percent"
    step = members.get("weight_step")
    n = members.get("positions")

    fitted = np.zeros(3, dtype=complex)
    for k, weight in enumerate(advice["weights"]):
        mass_percent = abs(w[k]) * 100
        angle = (360 - np.degrees(np.angle(w[k]))) % 360
        check(name, f"plane {k + 1} mass", weight["mass_percent"], mass_percent)
        got_angle = weight["angle_degrees"] % 360
        if min(abs(got_angle - angle), 360 - abs(got_angle - angle)) > 1e-9:
            failures.append(f"{name}: plane {k + 1} angle {got_angle} vs {angle}")
        mass = mass_percent / 100 * unit[k]
        if grams is not None:
            check(name, f"plane {k + 1} grams", weight["grams"], mass)
        pieces = split(mass, angle, n) if n else [(None, angle, mass)]
        if step:
            pieces = [(p, ang, np.round(m / step) * step) for p, ang, m in pieces]
            # np.round halves to even; halves never occur in these jobs
        pieces = [x for x in pieces if x[2] != 0]
        got = weight["fitted"]
        if len(got) != len(pieces):
            failures.append(f"{name}: plane {k + 1}: {len(got)} fitted weights, expected {len(pieces)}")
            continue
        for g, (p, ang, m) in zip(got, pieces):
            if g.get("position") != p:
                failures.append(f"{name}: plane {k + 1} position {g.get('position')} vs {p}")
            check(name, f"plane {k + 1} fitted mass", g[key], m, 1e-9)
            fitted[k] += m / unit[k] * np.exp(-1j * np.radians(ang))

    residual = v[0] + t @ fitted
    for d, r in enumerate(advice["residual"]):
        check(name, f"plane {d + 1} residual", r["amplitude"], abs(residual[d]), 1e-9 * a[0, d])
        check(name, f"plane {d + 1} residual %", r["percent_of_run_1"],
              abs(residual[d]) / a[0, d] * 100, 1e-7)
        if not step and r["amplitude"] > 1e-12 * a[0, d]:
            failures.append(f"{name}: exact weights leave {r['amplitude']} in plane {d + 1}")


def main():
    calc = sys.argv[1]
    lines = []
    for _, fields, members in JOBS:
        lines.append(json.dumps({"fields": fields, "decimal_symbol": "."}))
        lines.append(json.dumps({"fields": fields, "decimal_symbol": ".", **members}))
    # A trial run that changed nothing: a zero column.
    zero = default_texts()
    for p in (1, 2, 3):
        zero[f"EditV{p}2"], zero[f"EditF{p}2"] = zero[f"EditV{p}0"], zero[f"EditF{p}0"]
    lines.append(json.dumps({"fields": zero, "decimal_symbol": ".", "advice": True}))

    run = subprocess.run([calc, "--jsonl"], input="\n".join(lines) + "\n", text=True,
                         capture_output=True, check=False)
    if run.returncode != 0:
        print(f"rotekar-calc exited {run.returncode}: {run.stderr}")
        return 1
    answers = [json.loads(line) for line in run.stdout.splitlines()]

    for j, (name, fields, members) in enumerate(JOBS):
        plain, advised = answers[2 * j], answers[2 * j + 1]
        if "advice" in plain:
            failures.append(f"{name}: advice without being asked for")
        if advised.get("results") != plain.get("results"):
            failures.append(f"{name}: the results changed with the advice")
        expected_advice(name, fields, members, advised["advice"])

    singular = answers[-1]
    if singular["outcome"] != "zero_determinant" or \
            singular["advice"]["singular"]["unchanged_runs"] != [3]:
        failures.append(f"zero column: {singular}")

    for failure in failures:
        print(failure)
    print(f"{len(JOBS)} jobs, {len(failures)} disagreements")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
