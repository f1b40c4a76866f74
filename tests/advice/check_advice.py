#!/usr/bin/python3
"""The advice of rotekar-calc against an independent computation with numpy.

Usage: check_advice.py PATH/TO/rotekar-calc

Synthetic jobs (run i+1 reads run 1 plus column i of a chosen influence table) and the
calculator's default sheet go through `rotekar-calc --jsonl` with advice members. numpy
recomputes from the definitions: the trial response and the weak flag, the singular values and
both condition numbers, the bound and its spectral radius, the run to repeat, the seeded spread
(the same Mersenne Twister, written out here), the weights with their split, the joint rounding
by trying every choice, and the residual. Every figure must agree.
"""
import itertools
import json
import os
import subprocess
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from oracle import polar, reading_error  # noqa: E402  (the path is set just above)

RTOL = 1e-9
WEAK_SHARE = 0.3            # the change vector against run 1, in the plane where it is largest
WEAK_TO_ERROR = 2.0         # the change against the error its two readings may carry
EXTRAPOLATION = 3.0         # trial weights
SMALLEST_SHOWN = 0.005
DRAWS = 10000
SEED = 20261216


def synthetic(run_one, table, scale=1.0):
    v1 = np.array([polar(*x) for x in run_one]) * scale
    t = np.array([[polar(*x) for x in row] for row in table]) * scale
    return [v1] + [v1 + t[:, i] for i in range(3)]


def texts_of(runs):
    """Amplitude and phase texts (point as decimal symbol) in field order."""
    readings = {}
    for r, v in enumerate(runs):
        for p in range(3):
            readings[f"EditV{p + 1}{r}"] = f"{abs(v[p]):.15g}"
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


WELL = ([(2, 30), (1.5, 200), (2.5, 100)],
        [[(6, 40), (0, 0), (0, 0)], [(0, 0), (5, 160), (0, 0)], [(0, 0), (0, 0), (4, 250)]])
NEARLY = ([(3, 0), (2, 90), (4, 180)],
          [[(5, 0), (2, 60), (2.1, 62)], [(1, 100), (4, 30), (4, 31)],
           [(2, 270), (3, 200), (3.05, 201)]])
WEAK = ([(10, 0), (10, 120), (10, 240)],
        [[(8, 90), (0.3, 0), (0.2, 0)], [(0.3, 0), (1, 90), (0.3, 0)],
         [(0.2, 0), (0.3, 0), (8, 330)]])

JOBS = [
    ("well separated", texts_of(synthetic(*WELL)),
     {"trial_mass": [10, 20, 30], "positions": 8, "weight_step": 0.5}),
    ("nearly dependent", texts_of(synthetic(*NEARLY)), {"trial_mass": 50, "positions": 12}),
    ("weak trial", texts_of(synthetic(*WEAK)),
     {"accuracy": {"amplitude_percent": 2, "phase_degrees": 3}}),
    ("weak trial, 5 %", texts_of(synthetic(*WEAK)),
     {"trial_mass": 10, "weight_step": 1}),
    ("weak trial, plane 3 in other units", texts_of(synthetic(
        WEAK[0][:2] + [(100, 240)], WEAK[1][:2] + [[(2, 0), (3, 0), (80, 330)]])),
     {"trial_mass": 10, "weight_step": 1}),
    ("default sheet", default_texts(),
     {"trial_mass": [20, 20, 20], "positions": 8, "weight_step": 0.5}),
    ("default sheet, percent", default_texts(), {"advice": True, "positions": 5}),
    ("default sheet, repeatability", default_texts(),
     {"trial_mass": 20, "repeatability": {"amplitude_percent": 10, "phase_degrees": 10}}),
    ("default sheet, careful readings", default_texts(),
     {"trial_mass": 20, "weight_step": 1, "accuracy": {"amplitude_percent": 1,
                                                        "phase_degrees": 1}}),
]

failures = []


def check(job, what, got, expected, rtol=RTOL, atol=0.0):
    if got is None or expected is None:
        if got is not expected:
            failures.append(f"{job}: {what}: got {got}, expected {expected}")
        return
    if not np.isclose(got, expected, rtol=rtol, atol=atol):
        failures.append(f"{job}: {what}: got {got!r}, expected {expected!r}")


def same(job, what, got, expected):
    if got != expected:
        failures.append(f"{job}: {what}: got {got!r}, expected {expected!r}")


def readings_of(fields):
    a = np.array([[float(fields[f"EditV{p + 1}{r}"]) for p in range(3)] for r in range(4)])
    f = np.array([[float(fields[f"EditF{p + 1}{r}"]) for p in range(3)] for r in range(4)])
    return a, f


class MersenneTwister64:
    """std::mt19937_64, as the C++ standard defines it."""

    def __init__(self, seed):
        self.mt = [0] * 312
        self.mt[0] = seed & 0xFFFFFFFFFFFFFFFF
        for i in range(1, 312):
            prev = self.mt[i - 1]
            self.mt[i] = (6364136223846793005 * (prev ^ (prev >> 62)) + i) & 0xFFFFFFFFFFFFFFFF
        self.index = 312

    def _twist(self):
        mt = self.mt
        for i in range(312):
            x = (mt[i] & 0xFFFFFFFF80000000) | (mt[(i + 1) % 312] & 0x7FFFFFFF)
            xa = x >> 1
            if x & 1:
                xa ^= 0xB5026F5AA96619E9
            mt[i] = mt[(i + 156) % 312] ^ xa
        self.index = 0

    def next(self):
        if self.index >= 312:
            self._twist()
        y = self.mt[self.index]
        self.index += 1
        y ^= (y >> 29) & 0x5555555555555555
        y ^= (y << 17) & 0x71D67FFFEDA60000
        y ^= (y << 37) & 0xFFF7EEE000000000
        y ^= y >> 43
        return y & 0xFFFFFFFFFFFFFFFF


def symmetric_numbers(count, generator):
    """Uniform in [-1, 1): the top 53 bits of each number."""
    return np.array([(generator.next() >> 11) * 2.0 ** -53 for _ in range(count)]) * 2 - 1


def percentile(sorted_values, p):
    return float(np.percentile(sorted_values, p, method="linear"))


def percentile_precision(sorted_values, p):
    """Half-width of the 95 % order-statistic interval n·p ± 1.96·√(n·p·(1 − p))."""
    n = len(sorted_values)
    spread = 1.96 * np.sqrt(n * p / 100 * (1 - p / 100)) / n * 100
    centre = percentile(sorted_values, p)
    low = percentile(sorted_values, max(0.0, p - spread))
    high = percentile(sorted_values, min(100.0, p + spread))
    return max(centre - low, high - centre)


def shortest_arc(angles, share):
    a = np.sort(np.mod(angles, 360.0))
    n = len(a)
    held = max(1, (n * share + 99) // 100)
    ends = np.concatenate([a, a + 360.0])[held - 1:held - 1 + n]
    widths = ends - a
    first = int(np.argmin(widths))
    to = ends[first] - 360.0 if ends[first] >= 360.0 else ends[first]
    return a[first], to, widths[first] / 2


def expected_spread(name, v, accuracy, repeatability, uncertainty, unit):
    generator = MersenneTwister64(SEED)
    per_draw = 24 + (8 if any(repeatability) else 0)
    numbers = symmetric_numbers(DRAWS * per_draw, generator).reshape(DRAWS, per_draw)
    amp = 1 + accuracy[0] / 100 * numbers[:, 0:24:2].reshape(DRAWS, 4, 3)
    shift = np.radians(accuracy[1]) * numbers[:, 1:24:2].reshape(DRAWS, 4, 3)
    runs = v[None, :, :] * amp * np.exp(1j * shift)
    if any(repeatability):
        run_amp = 1 + repeatability[0] / 100 * numbers[:, 24::2]
        run_shift = np.radians(repeatability[1]) * numbers[:, 25::2]
        runs = runs * (run_amp * np.exp(1j * run_shift))[:, :, None]
    t = np.transpose(runs[:, 1:, :] - runs[:, :1, :], (0, 2, 1))
    w = np.linalg.solve(t, -runs[:, 0, :, None])[..., 0]
    same(name, "draws", uncertainty["draws"], DRAWS)
    same(name, "seed", uncertainty["seed"], SEED)
    for k, plane in enumerate(uncertainty["planes"]):
        masses = np.sort(np.abs(w[:, k]) * 100)
        for key, scale in (("mass_percent", 1.0), ("grams", unit[k] / 100)):
            if key not in plane:
                continue
            check(name, f"plane {k + 1} {key} p5", plane[key]["p5"],
                  percentile(masses, 5) * scale, 1e-7)
            check(name, f"plane {k + 1} {key} p95", plane[key]["p95"],
                  percentile(masses, 95) * scale, 1e-7)
            check(name, f"plane {k + 1} {key} precision", plane[key]["precision"],
                  max(percentile_precision(masses, 5), percentile_precision(masses, 95)) * scale,
                  1e-6, 1e-9)
        arc = shortest_arc(-np.degrees(np.angle(w[:, k])), 90)
        for key, value in zip(("from", "to", "half_width"), arc):
            check(name, f"plane {k + 1} arc {key}", plane["angle_arc"][key], value, 1e-7, 1e-7)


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


def joint_rounding(pieces, step, t, v1, unit):
    """Every choice of down or up: the least largest residual share, then the least sum of
    squares, then the first in the order of the choices' bits (piece j is bit j, down first).
    """
    weight = np.where(np.abs(v1) > 0, 1 / np.where(np.abs(v1) > 0, np.abs(v1), 1), 0)
    options = []
    for k, _, _, m in pieces:
        steps = m / step
        options.append([0.0] if steps < 0.5 else sorted({np.floor(steps), np.ceil(steps)}))
    best, best_masses = None, None
    for bits in range(2 ** len(pieces)):
        choice = []
        for j, opts in enumerate(options):
            up = (bits >> j) & 1
            if up >= len(opts):
                break
            choice.append(opts[up] * step)
        else:
            f = np.zeros(3, dtype=complex)
            for (k, _, ang, _), m in zip(pieces, choice):
                f[k] += m / unit[k] * np.exp(-1j * np.radians(ang))
            share = np.abs(v1 + t @ f) * weight
            cost = (share.max(), (share ** 2).sum())
            if best is None or cost < best:
                best, best_masses = cost, choice
    return [(k, p, ang, m) for (k, p, ang, _), m in zip(pieces, best_masses) if m != 0]


def expected_bound(v, eps):
    """The componentwise bound on the 4 × 4 system of readings, run 1 counted once."""
    k = np.vstack([v.T, np.ones(4)])
    u = np.linalg.solve(k, np.array([0, 0, 0, 1], dtype=complex))
    e = np.vstack([eps * np.abs(v.T), np.zeros(4)])
    p = np.abs(np.linalg.inv(k)) @ e
    rho = max(abs(np.linalg.eigvals(p)))
    shift = [max((p[:, r] * abs(u[r]))[1:]) for r in (1, 2, 3)]
    x = np.linalg.solve(np.eye(4) - p, p @ np.abs(u))[1:] if rho < 1 - 1e-6 else None
    return rho, x, np.abs(u[1:]), shift


def expected_advice(name, fields, members, advice):
    a, f = readings_of(fields)
    v = a * np.exp(1j * np.radians(f))
    t = np.array([[v[i + 1, d] - v[0, d] for i in range(3)] for d in range(3)])

    accuracy = members.get("accuracy", {})
    accuracy = (accuracy.get("amplitude_percent", 5), accuracy.get("phase_degrees", 5))
    repeatability = members.get("repeatability", {})
    repeatability = (repeatability.get("amplitude_percent", 0),
                     repeatability.get("phase_degrees", 0))
    eps = reading_error(accuracy, repeatability)

    weak_runs = []
    for i, run in enumerate(advice["trial_runs"]):
        change = (a[i + 1, i] - a[0, i]) / a[0, i] * 100
        phase = (f[i + 1, i] - f[0, i] + 180) % 360 - 180
        check(name, f"run {i + 2} amplitude change", run["amplitude_change_percent"], change)
        check(name, f"run {i + 2} phase change", run["phase_change_degrees"], phase, atol=1e-9)
        check(name, f"run {i + 2} ratio", run["influence_ratio"], abs(t[i, i]) / a[0, i])
        column = np.abs(t[:, i])
        share = max(column / np.abs(v[0]))
        to_error = max(column / (eps * (np.abs(v[0]) + np.abs(v[i + 1]))))
        check(name, f"run {i + 2} change share", run["change_share"], share)
        check(name, f"run {i + 2} change to error", run["change_to_error"], to_error)
        weak = bool(share < WEAK_SHARE or to_error < WEAK_TO_ERROR)
        same(name, f"run {i + 2} weak", run["weak"], weak)
        weak_runs.append(weak)

    s = np.linalg.svd(t, compute_uv=False)
    sep = advice["separation"]
    for k in range(3):
        check(name, f"singular value {k + 1}", sep["singular_values"][k], s[k])
    check(name, "2-norm condition number", sep["condition_number"], s[0] / s[-1])
    skeel = max((np.abs(np.linalg.inv(t)) @ np.abs(t)).sum(axis=1))
    check(name, "componentwise condition number", sep["componentwise_condition_number"], skeel,
          1e-8)
    check(name, "reading error", sep["reading_error"], eps)
    same(name, "dependent", sep["dependent"], False)

    rho, x, w_abs, shift = expected_bound(v, eps)
    bound = advice["bound"]
    check(name, "bound reading error", bound["reading_error"], eps)
    check(name, "spectral radius", bound["spectral_radius"], rho, 1e-8)
    same(name, "bound holds", bound["holds"], x is not None)
    for r in range(3):
        check(name, f"run {r + 2} shift", bound["run_shift"][r], shift[r], 1e-8)
    if x is not None and bound["planes"] is not None:
        for k, plane in enumerate(bound["planes"]):
            check(name, f"plane {k + 1} bound", plane["mass_percent"], x[k] * 100, 1e-8)
            check(name, f"plane {k + 1} relative bound", plane["relative"], x[k] / w_abs[k],
                  1e-8)
            angle = np.degrees(np.arcsin(x[k] / w_abs[k])) if x[k] < w_abs[k] else None
            check(name, f"plane {k + 1} angle bound", plane["angle_degrees"], angle, 1e-8)
    elif bound["planes"] is not None:
        failures.append(f"{name}: a bound where none is proved")
    redo = None
    if any(weak_runs) or x is None:
        redo = int(np.argmax(shift)) + 2
    same(name, "run to repeat", advice["redo_run"], redo)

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

    expected_spread(name, v, accuracy, repeatability, advice["uncertainty"], unit)

    pieces = []
    for k, weight in enumerate(advice["weights"]):
        mass_percent = abs(w[k]) * 100
        angle = (360 - np.degrees(np.angle(w[k]))) % 360
        check(name, f"plane {k + 1} mass", weight["mass_percent"], mass_percent)
        same(name, f"plane {k + 1} extrapolated", weight["extrapolated"],
             bool(mass_percent > EXTRAPOLATION * 100))
        got_angle = weight["angle_degrees"] % 360
        if min(abs(got_angle - angle), 360 - abs(got_angle - angle)) > 1e-9:
            failures.append(f"{name}: plane {k + 1} angle {got_angle} vs {angle}")
        mass = mass_percent / 100 * unit[k]
        if grams is not None:
            check(name, f"plane {k + 1} grams", weight["grams"], mass)
        for p, ang, m in (split(mass, angle, n) if n else [(None, angle, mass)]):
            pieces.append((k, p, ang, m))
    if step:
        pieces = joint_rounding(pieces, step, t, v[0], unit)
    else:
        pieces = [x for x in pieces if x[3] >= SMALLEST_SHOWN]

    fitted = np.zeros(3, dtype=complex)
    for k, weight in enumerate(advice["weights"]):
        mine = [x for x in pieces if x[0] == k]
        got = weight["fitted"]
        if len(got) != len(mine):
            failures.append(f"{name}: plane {k + 1}: {len(got)} fitted weights, "
                            f"expected {len(mine)}")
            continue
        for g, (_, p, ang, m) in zip(got, mine):
            same(name, f"plane {k + 1} position", g.get("position"), p)
            check(name, f"plane {k + 1} fitted mass", g[key], m, atol=1e-9)
            fitted[k] += m / unit[k] * np.exp(-1j * np.radians(ang))

    residual = v[0] + t @ fitted
    for d, r in enumerate(advice["residual"]):
        check(name, f"plane {d + 1} residual", r["amplitude"], abs(residual[d]),
              atol=1e-9 * a[0, d])
        check(name, f"plane {d + 1} residual %", r["percent_of_run_1"],
              abs(residual[d]) / a[0, d] * 100, atol=1e-7)
        if not step and r["amplitude"] > 1e-12 * a[0, d]:
            failures.append(f"{name}: exact weights leave {r['amplitude']} in plane {d + 1}")
    return residual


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
    # Readings of 1e-160: the determinant's products underflow, the table is regular.
    tiny = default_texts()
    for p in (1, 2, 3):
        for r in range(4):
            tiny[f"EditV{p}{r}"] += "E-160"
    lines.append(json.dumps({"fields": tiny, "decimal_symbol": ".", "advice": True}))

    run = subprocess.run([calc, "--jsonl"], input="\n".join(lines) + "\n", text=True,
                         capture_output=True, check=False)
    if run.returncode not in (0, 2):
        print(f"rotekar-calc exited {run.returncode}: {run.stderr}")
        return 1
    answers = [json.loads(line) for line in run.stdout.splitlines()]

    residuals = {}
    for j, (name, fields, members) in enumerate(JOBS):
        plain, advised = answers[2 * j], answers[2 * j + 1]
        if "advice" in plain:
            failures.append(f"{name}: advice without being asked for")
        if advised.get("results") != plain.get("results"):
            failures.append(f"{name}: the results changed with the advice")
        residuals[name] = expected_advice(name, fields, members, advised["advice"])

    # Each piece to its own nearest half gram leaves 4.02 / 1.32 / 3.03 % on the default
    # sheet; the joint choice 1.29 / 1.06 / 2.75 %.
    a, _ = readings_of(default_texts())
    for d, share in enumerate((1.29, 1.06, 2.75)):
        check("default sheet", f"plane {d + 1} joint rounding",
              round(abs(residuals["default sheet"][d]) / a[0, d] * 100, 2), share)

    singular = answers[-2]
    if singular["outcome"] != "zero_determinant" or \
            singular["advice"]["singular"]["unchanged_runs"] != [3]:
        failures.append(f"zero column: {singular}")
    tiny_answer = answers[-1]["advice"]
    if answers[-1]["outcome"] != "zero_determinant" or \
            not tiny_answer["singular"]["out_of_range"] or \
            tiny_answer["singular"]["dependent_runs"] or \
            tiny_answer["separation"]["componentwise_condition_number"] is None:
        failures.append(f"tiny units: {answers[-1]}")

    for failure in failures:
        print(failure)
    print(f"{len(JOBS)} jobs, {len(failures)} disagreements")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
