#!/usr/bin/python3
"""Jobs of any size through the real rotekar-calc --jsonl against numpy's least squares.

    check_general.py ROTEKAR_CALC

Seeded random jobs from 1 plane and 1 sensor to 8 planes and 16 sensors, at 1 to 3 speeds,
square and overdetermined, trial weights at random angles (several a run), left on or taken
off, with and without a slow roll and tolerance weights, and readings that no table fits
exactly. numpy solves each on its own (numpy.linalg.lstsq, an SVD) from the same numbers as
JSON carries them; the program's weights, table and residual must agree to 1e-9 relative.

Every fourth job of at most 16 readings is sent again with a check run and the rotor's data:
the check run's prediction, the residual unbalance per plane (the weights that cancel the check
run by least squares, at each plane's radius) and the misfit of correct placement (its variance
from each run's share in the prediction, written out here on its own) must agree as well.
"""

import json
import os
import subprocess
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from oracle import polar  # noqa: E402

RELATIVE = 1e-9


def make_job(rng, planes, sensors, speeds, trials, left_on, slow_roll, tolerances):
    m = sensors * speeds
    table = rng.uniform(0.01, 0.2, (m, planes)) * np.exp(1j * rng.uniform(0, 2 * np.pi, (m, planes)))
    unbalance = rng.uniform(5, 60, planes) * np.exp(1j * rng.uniform(0, 2 * np.pi, planes))
    slow = (rng.uniform(0.1, 1.0, m) * np.exp(1j * rng.uniform(0, 2 * np.pi, m))) if slow_roll else np.zeros(m)
    runs = [{"weights": []}]
    for r in range(trials):
        weights = []
        if r < planes:
            weights.append({"plane": r + 1, "grams": float(rng.uniform(5, 40)),
                            "angle_degrees": float(rng.uniform(0, 360))})
        for _ in range(int(rng.integers(0 if r < planes else 1, 3))):
            weights.append({"plane": int(rng.integers(1, planes + 1)), "grams": float(rng.uniform(5, 40)),
                            "angle_degrees": float(rng.uniform(-360, 360))})
        runs.append({"weights": weights})
    on = np.zeros(planes, complex)
    for run in runs:
        if not left_on:
            on = np.zeros(planes, complex)
        for w in run["weights"]:
            on[w["plane"] - 1] += w["grams"] * np.exp(-1j * np.radians(w["angle_degrees"]))
        noise = rng.uniform(0.97, 1.03, m) * np.exp(1j * np.radians(rng.uniform(-3, 3, m)))
        v = (table @ (unbalance + on)) * noise + slow
        run["readings"] = [[float(abs(x)), float(np.degrees(np.angle(x)))] for x in v]
    job = {"planes": planes, "sensors": [f"датчик {i + 1}" for i in range(sensors)], "runs": []}
    if speeds > 1 or rng.integers(0, 2):
        job["speeds_rpm"] = [float(1000 + 500 * s) for s in range(speeds)]
    for run in runs:
        entry = {"readings": run["readings"]}
        if run["weights"]:
            entry["weights"] = run["weights"]
        job["runs"].append(entry)
    if left_on:
        job["trial_weights_left_on"] = True
    if slow_roll:
        job["slow_roll"] = {"readings": [[float(abs(x)), float(np.degrees(np.angle(x)))] for x in slow]}
    if tolerances:
        job["tolerances"] = [float(t) for t in rng.uniform(0.5, 3.0, m)]
    return job


def numpy_solution(job):
    """The least squares of the job, from its JSON numbers alone."""
    planes = job["planes"]
    runs = job["runs"]
    readings = [np.array([polar(a, p) for a, p in run["readings"]]) for run in runs]
    left_on = job.get("trial_weights_left_on", False)
    rows = []
    on = np.zeros(planes, complex)
    for run in runs[1:]:
        if not left_on:
            on = np.zeros(planes, complex)
        for w in run["weights"]:
            on[w["plane"] - 1] += w["grams"] * np.exp(-1j * np.radians(w["angle_degrees"]))
        rows.append(on.copy())
    weights = np.array(rows)
    changes = np.array([v - readings[0] for v in readings[1:]])
    table_t = np.linalg.lstsq(weights, changes, rcond=None)[0]
    table = table_t.T
    reference = readings[0].copy()
    if "slow_roll" in job:
        reference -= np.array([polar(a, p) for a, p in job["slow_roll"]["readings"]])
    scale = np.ones(len(reference))
    if "tolerances" in job:
        scale = 1 / np.array(job["tolerances"])
    correction = np.linalg.lstsq(table * scale[:, None], -reference * scale, rcond=None)[0]
    return table, correction, reference + table @ correction, reference


def numpy_check(job, table, correction):
    """The check run's prediction, residual unbalance per plane and misfit of correct placement."""
    runs = job["runs"]
    planes = job["planes"]
    readings = [np.array([polar(a, p) for a, p in run["readings"]]) for run in runs]
    check = np.array([polar(a, p) for a, p in job["check_run"]["readings"]])
    slow = np.zeros(len(check), complex)
    if "slow_roll" in job:
        slow = np.array([polar(a, p) for a, p in job["slow_roll"]["readings"]])
    scale = np.ones(len(check))
    if "tolerances" in job:
        scale = 1 / np.array(job["tolerances"])
    cancel = np.linalg.lstsq(table * scale[:, None], -(check - slow) * scale, rcond=None)[0]
    residual_gmm = np.abs(cancel) * np.array(job["rotor"]["radius_mm"])
    predicted = readings[0] + table @ correction
    # The prediction is V(0)·(1 − Σa) + Σ a(r)·V(r), a = F·W⁺ over the trial runs.
    left_on = job.get("trial_weights_left_on", False)
    rows, on = [], np.zeros(planes, complex)
    for run in runs[1:]:
        if not left_on:
            on = np.zeros(planes, complex)
        for w in run["weights"]:
            on[w["plane"] - 1] += w["grams"] * np.exp(-1j * np.radians(w["angle_degrees"]))
        rows.append(on.copy())
    share = correction @ np.linalg.pinv(np.array(rows))
    variance = (abs(1 - share.sum()) ** 2 * abs(readings[0]) ** 2 + abs(check) ** 2
                + sum(abs(a) ** 2 * abs(v) ** 2 for a, v in zip(share, readings[1:])))
    s2 = 2 * (0.05 ** 2 + np.radians(5.0) ** 2) / 3  # 5 %/5° and the same repeatability
    misfit = float(np.sum(abs(check - predicted) ** 2 / (s2 * variance)))
    return predicted, residual_gmm, misfit


def close(a, b, scale):
    return abs(a - b) <= RELATIVE * scale


def main():
    program = sys.argv[1]
    rng = np.random.default_rng(25)
    jobs = []
    for planes in range(1, 9):
        for sensors in sorted({planes, min(2 * planes, 16), 16}):
            for speeds in (1, 2, 3) if planes <= 4 else (1, 2):
                if sensors * speeds > 64 * 8:
                    continue
                for trials in (planes, planes + 2):
                    left_on = bool(rng.integers(0, 2))
                    jobs.append(make_job(rng, planes, sensors, speeds, trials, left_on,
                                         bool(rng.integers(0, 2)), bool(rng.integers(0, 2))))
    checked = []
    for number, job in enumerate(jobs):
        m = len(job["runs"][0]["readings"])
        if number % 4 == 0 and m <= 16:
            copy = json.loads(json.dumps(job))
            copy["check_run"] = {"readings": [[float(rng.uniform(0.05, 1.0)), float(rng.uniform(0, 360))]
                                              for _ in range(m)]}
            copy["rotor"] = {"mass_kg": 80.0, "speed_rpm": 1500.0, "grade_mm_s": 2.5,
                             "radius_mm": [float(r) for r in rng.uniform(50, 300, job["planes"])]}
            copy["repeatability"] = {"amplitude_percent": 5.0, "phase_degrees": 5.0}
            checked.append(copy)
    jobs += checked
    lines = "".join(json.dumps(job, ensure_ascii=False) + "\n" for job in jobs)
    done = subprocess.run([program, "--jsonl"], input=lines.encode(), capture_output=True, check=False)
    answers = [json.loads(line) for line in done.stdout.decode().splitlines()]
    failures = []
    if done.returncode != 0 or len(answers) != len(jobs):
        failures.append(f"exit {done.returncode}, {len(answers)} answers to {len(jobs)} jobs: "
                        f"{done.stderr.decode()[:300]}")
    for number, (job, answer) in enumerate(zip(jobs, answers), 1):
        name = (f"job {number}: {job['planes']} planes, {len(job['runs'][0]['readings'])} readings, "
                f"{len(job['runs']) - 1} trial runs")
        if answer.get("outcome") != "results":
            failures.append(f"{name}: {answer}")
            continue
        table, correction, residual, reference = numpy_solution(job)
        size = np.abs(correction).max()
        for k, w in enumerate(answer["weights"]):
            got = w["grams"] * np.exp(-1j * np.radians(w["angle_degrees"]))
            if not close(got, correction[k], size):
                failures.append(f"{name}: plane {k + 1} weight {got} against numpy's {correction[k]}")
        planes = job["planes"]
        table_size = np.abs(table).max()
        for entry_number, entry in enumerate(answer["influence_table"]):
            i, k = divmod(entry_number, planes)
            got = polar(entry["amplitude_per_gram"], entry["phase_degrees"])
            if not close(got, table[i, k], table_size):
                failures.append(f"{name}: table ({i}, {k}) {got} against numpy's {table[i, k]}")
        # Against the vibration before: a square job leaves only rounding.
        reference_size = np.abs(reference).max()
        for i, entry in enumerate(answer["residual"]):
            got = polar(entry["amplitude"], entry["phase_degrees"] or 0.0)
            if not close(got, residual[i], reference_size):
                failures.append(f"{name}: residual {i} {got} against numpy's {residual[i]}")
        if "check_run" in job:
            check = answer["check"]
            predicted, residual_gmm, misfit = numpy_check(job, table, correction)
            for i, entry in enumerate(check["readings"]):
                p = entry["predicted"]
                got = polar(p["amplitude"], p["phase_degrees"] or 0.0)
                if not close(got, predicted[i], reference_size):
                    failures.append(f"{name}: check prediction {i} {got} against numpy's {predicted[i]}")
            for k, plane in enumerate(check["tolerance"]["planes"]):
                if not close(plane["residual_gmm"], residual_gmm[k], residual_gmm.max()):
                    failures.append(f"{name}: residual unbalance {k + 1} {plane['residual_gmm']} "
                                    f"against numpy's {residual_gmm[k]}")
            got = check["diagnosis"]["misfit_none"]
            if abs(got - misfit) > 1e-7 * misfit:
                failures.append(f"{name}: misfit {got} against numpy's {misfit}")
        overdetermined = len(job["runs"]) - 1 > planes
        if (answer["fit"] is not None) != overdetermined:
            failures.append(f"{name}: fit {answer['fit']} with {len(job['runs']) - 1} trial runs")
    for failure in failures[:20]:
        print(failure)
    print(f"{len(jobs)} jobs ({len(checked)} with a check run), {len(failures)} disagreements")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
