#!/usr/bin/python3
"""The check run's tolerance figures of rotekar-calc against an independent computation.

Usage: check_tolerance.py PATH/TO/rotekar-calc

Check runs on the calculator's default sheet go through `rotekar-calc --jsonl` with a rotor,
an accuracy and a run-to-run repeatability. numpy recomputes from the definitions: U_per of
ISO 21940-11 and its thirds, the residual u = C⁻¹·V(c) in g·mm, and the proved range of each
plane's residual from the five readings' system

    K·y = e,   K = | V(c)  V(1)  V(2)  V(3)  V(4) |   (a row per sensor)
                   |  1     0     0     0     0   |
                   |  0     1     1     1     1   |,   y = (1, −Σx, x1, x2, x3), e = (0, 0, 0, 1, 0)

with P = |K⁻¹|·ε·|K| (the last two rows exact), |y' − y| ≤ (I − P)⁻¹·P·|y| while ρ(P) < 1, and
no bound otherwise (the bounds are for engineers and decide nothing). ε = |(1 + A)·e^(iB) − 1|,
the corner of the true value within ±A, ±B of the reading (the residual is unchanged when every
reading scales alike, so the bound holds for the other reading of the accuracy too); with a
repeatability the amplitude factors multiply and the phase shifts add. Every figure must agree.

The 90 % range the verdict reads: numpy draws its own copies of the job (numpy's generator, not
the program's), every reading times (1 + a)·e^(ib) with a, b uniform within the combined
accuracy, and takes the 5th and 95th percentiles of each plane's residual from REFERENCE_DRAWS
copies. The program's percentiles (ToleranceDraws copies) must lie within MC_SIGMAS standard
errors of them, the standard error of a percentile from ToleranceDraws copies measured over
numpy's batches of that size. The verdict must follow the rule from the program's own
percentiles (within when p95 ≤ share, over when p5 > share), and agree with numpy's wherever
numpy's percentiles keep clear of the share by that margin.
"""
import json
import os
import subprocess
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from oracle import polar, reading_error  # noqa: E402  (the path is set just above)

RTOL = 1e-9
TOLERANCE_DRAWS = 20000  # the program's ToleranceDraws
REFERENCE_DRAWS = 400000
MC_SIGMAS = 5.0
TRIAL_GRAMS = 20.0
ROTOR = {"mass_kg": 500, "speed_rpm": 1500, "grade_mm_s": 6.3, "radius_mm": [250, 260, 240]}
SHEET = [
    ["7.2", "238", "13.5", "296", "3.5", "128"],
    ["4.9", "114", "9.2", "347", "2.7", "251"],
    ["4.0", "79", "12.0", "292", "6.3", "396"],
    ["8.2", "123", "9.7", "231", "9.5", "43"],
]
# The rounded correction of the sheet, as fitted in the cli tests.
FITTED = [{"plane": 1, "grams": 9.29, "angle_degrees": 53.39},
          {"plane": 2, "grams": 25.32, "angle_degrees": 183.82},
          {"plane": 3, "grams": 26.48, "angle_degrees": 23.24}]

# name, check run texts (Vo1, Fo1, …), accuracy and repeatability (percent, degrees) or None.
JOBS = [
    ("small check run at 5 %/5°", ["1.1", "40", "0.9", "200", "0.5", "300"], (5, 5), None),
    ("small check run at 1 %/1°", ["1.1", "40", "0.9", "200", "0.5", "300"], (1, 1), None),
    ("small check run at 1 %/1°, repeatability 3 %/3°",
     ["1.1", "40", "0.9", "200", "0.5", "300"], (1, 1), (3, 3)),
    ("small check run at 5 %/5°, repeatability 2 %/4°",
     ["1.1", "40", "0.9", "200", "0.5", "300"], (5, 5), (2, 4)),
    ("large check run at 1 %/1°", ["30", "10", "45", "100", "25", "250"], (1, 1), None),
    ("large check run at 2 %/2°, repeatability 1 %/1°",
     ["30", "10", "45", "100", "25", "250"], (2, 2), (1, 1)),
    ("no bound at 30 %/20°", ["1.1", "40", "0.9", "200", "0.5", "300"], (30, 20), None),
    # Run 1 again, as if no weight were on: planes 2 and 3 near their shares, the 90 % range
    # across them.
    ("run 1 again at 5 %/5°", ["7.2", "238", "13.5", "296", "3.5", "128"], (5, 5), None),
]

failures = []


def check(job, what, got, expected, rtol=RTOL):
    if got is None or not np.isclose(got, expected, rtol=rtol, atol=1e-9):
        failures.append(f"{job}: {what}: rotekar-calc {got}, numpy {expected}")


def fields():
    texts = {}
    for r, row in enumerate(SHEET):
        for p in range(3):
            texts[f"EditV{p + 1}{r}"] = row[2 * p]
            texts[f"EditF{p + 1}{r}"] = row[2 * p + 1]
    return texts


def expected(texts, accuracy, repeatability):
    runs = np.array([[polar(row[2 * p], row[2 * p + 1]) for p in range(3)] for row in SHEET])
    check_run = np.array([polar(texts[2 * p], texts[2 * p + 1]) for p in range(3)])
    k = np.zeros((5, 5), dtype=complex)
    k[:3, 0] = check_run
    for c in range(4):
        k[:3, c + 1] = runs[c]
    k[3, 0] = 1
    k[4, 1:] = 1
    y = np.linalg.solve(k, np.array([0, 0, 0, 1, 0], dtype=complex))
    error = reading_error(tuple(accuracy), tuple(repeatability or (0, 0))) * np.abs(k)
    error[3:, :] = 0
    p = np.abs(np.linalg.inv(k)) @ error
    rho = max(abs(np.linalg.eigvals(p)))
    x = np.abs(y[2:])
    radius = np.array(ROTOR["radius_mm"], dtype=float)
    residual = x * TRIAL_GRAMS * radius
    if rho >= 1 - 1e-6:
        return residual, None, None
    change = np.maximum(0, np.linalg.solve(np.eye(5) - p, p @ np.abs(y))[2:])
    lower = np.maximum(0, x - change) * TRIAL_GRAMS * radius
    upper = (x + change) * TRIAL_GRAMS * radius
    return residual, lower, upper


def combined(accuracy, repeatability):
    """The accuracy widened by the repeatability: amplitude factors multiply, shifts add."""
    repeatability = repeatability or (0, 0)
    amplitude = (1 + accuracy[0] / 100) * (1 + repeatability[0] / 100) - 1
    return amplitude, np.radians(min(accuracy[1] + repeatability[1], 180))


def drawn_residuals(texts, accuracy, repeatability, draws, generator):
    """Each plane's residual in g·mm on `draws` copies of the job, as an array (draws, 3)."""
    runs = np.array([[polar(row[2 * p], row[2 * p + 1]) for p in range(3)] for row in SHEET])
    check_run = np.array([polar(texts[2 * p], texts[2 * p + 1]) for p in range(3)])
    readings = np.concatenate([runs.reshape(-1), check_run])  # run 1, runs 2-4, check run
    amplitude, phase = combined(accuracy, repeatability)
    a = generator.uniform(-amplitude, amplitude, (draws, readings.size))
    b = generator.uniform(-phase, phase, (draws, readings.size))
    copies = readings[None, :] * (1 + a) * np.exp(1j * b)
    run_one = copies[:, 0:3]
    trial = copies[:, 3:12].reshape(draws, 3, 3)  # [draw, trial run k, sensor d]
    table = np.transpose(trial - run_one[:, None, :], (0, 2, 1)) / TRIAL_GRAMS  # [draw, d, k]
    x = np.linalg.solve(table, copies[:, 12:15][:, :, None])[:, :, 0]
    return np.abs(x) * np.array(ROTOR["radius_mm"], dtype=float)[None, :]


def reference_range(texts, accuracy, repeatability, seed):
    """numpy's 5th and 95th percentiles per plane, and the standard error of each from
    TOLERANCE_DRAWS copies, measured over batches of that size."""
    generator = np.random.default_rng(seed)
    drawn = drawn_residuals(texts, accuracy, repeatability, REFERENCE_DRAWS, generator)
    low, high = np.percentile(drawn, 5, axis=0), np.percentile(drawn, 95, axis=0)
    batches = drawn.reshape(-1, TOLERANCE_DRAWS, 3)
    error_low = np.percentile(batches, 5, axis=1).std(axis=0, ddof=1)
    error_high = np.percentile(batches, 95, axis=1).std(axis=0, ddof=1)
    return low, high, error_low, error_high


def main():
    calc = sys.argv[1]
    lines = []
    for _, texts, accuracy, repeatability in JOBS:
        request = {"fields": fields(), "decimal_symbol": ".", "trial_mass": TRIAL_GRAMS,
                   "rotor": ROTOR, "fitted": FITTED,
                   "check_run": {f"{n}{p + 1}": texts[2 * p + (n == "Fo")]
                                 for p in range(3) for n in ("Vo", "Fo")},
                   "accuracy": {"amplitude_percent": accuracy[0],
                                "phase_degrees": accuracy[1]}}
        if repeatability:
            request["repeatability"] = {"amplitude_percent": repeatability[0],
                                        "phase_degrees": repeatability[1]}
        lines.append(json.dumps(request))
    run = subprocess.run([calc, "--jsonl"], input="\n".join(lines) + "\n", text=True,
                         capture_output=True, check=False)
    if run.returncode != 0:
        print(f"rotekar-calc exited {run.returncode}: {run.stderr}")
        return 1
    answers = [json.loads(line) for line in run.stdout.splitlines()]

    # 9549·G·m/n g·mm, a third per plane.
    permissible = 9549 * ROTOR["grade_mm_s"] * ROTOR["mass_kg"] / ROTOR["speed_rpm"]
    verdicts = set()
    for seed, ((name, texts, accuracy, repeatability), answer) in enumerate(zip(JOBS, answers)):
        tolerance = answer["check"]["tolerance"]
        check(name, "U_per", tolerance["permissible_gmm_total"], permissible)
        residual, lower, upper = expected(texts, accuracy, repeatability)
        low, high, error_low, error_high = reference_range(texts, accuracy, repeatability,
                                                           seed)
        plane_verdicts = []
        for k, plane in enumerate(tolerance["planes"]):
            what = f"plane {k + 1}"
            share = permissible / 3
            check(name, f"{what} share", plane["permissible_gmm"], share)
            check(name, f"{what} residual", plane["residual_gmm"], residual[k])
            if upper is None:
                if plane["residual_bound_gmm"] is not None or \
                        plane["residual_lower_bound_gmm"] is not None:
                    failures.append(f"{name}: {what}: a bound where none holds: {plane}")
            else:
                check(name, f"{what} lower bound", plane["residual_lower_bound_gmm"], lower[k])
                check(name, f"{what} upper bound", plane["residual_bound_gmm"], upper[k])
            p5, p95 = plane["residual_gmm_p5"], plane["residual_gmm_p95"]
            margin_low = MC_SIGMAS * error_low[k]
            margin_high = MC_SIGMAS * error_high[k]
            if abs(p5 - low[k]) > margin_low or abs(p95 - high[k]) > margin_high:
                failures.append(f"{name}: {what}: 90 % range {p5:.2f}–{p95:.2f}, numpy "
                                f"{low[k]:.2f}–{high[k]:.2f} (± {margin_low:.2f}, "
                                f"± {margin_high:.2f})")
            check(name, f"{what} p95 in % of the share", plane["residual_percent_of_share_p95"],
                  p95 / share * 100)
            verdict = "within" if p95 <= share else "over" if p5 > share else "undecided"
            # numpy's own verdict where its range keeps clear of the share.
            if high[k] + margin_high < share:
                numpy_verdict = "within"
            elif low[k] - margin_low > share:
                numpy_verdict = "over"
            elif low[k] + margin_low < share < high[k] - margin_high:
                numpy_verdict = "undecided"
            else:
                numpy_verdict = verdict
            if plane["verdict"] != verdict or verdict != numpy_verdict:
                failures.append(f"{name}: {what}: verdict {plane['verdict']}, by its range "
                                f"{verdict}, numpy {numpy_verdict}")
            plane_verdicts.append(verdict)
            verdicts.add(verdict)
        job = ("over" if "over" in plane_verdicts else
               "within" if all(v == "within" for v in plane_verdicts) else "undecided")
        if tolerance["verdict"] != job:
            failures.append(f"{name}: verdict {tolerance['verdict']}, numpy {job}")
    # The jobs reach every verdict, so that a wrong rule shows.
    if verdicts != {"within", "over", "undecided"}:
        failures.append(f"the jobs reach only the verdicts {sorted(verdicts)}")

    for failure in failures:
        print(failure)
    print(f"{len(JOBS)} check runs, {len(failures)} disagreements")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
