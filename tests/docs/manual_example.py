"""The manual's worked example, computed: a simulated rotor measured by an instrument that
shows the phase as a lag, its readings as the instrument shows them, rotekar-calc's results
and the weights split onto its holes, the check run with those weights, and the check run
with the same weights laid off the wrong way round. Each figure must stand in the manual as
computed here (as a row of its tables), and the job must be one the manual can hold up:
every trial run passes the manual's 30 %/30° rule, and the check run passes its pass mark,
while the wrong-way check run shows the vibration grown.
"""

import math
import re
import subprocess

from rotor_model import Failure, RotationJob

EXAMPLE = RotationJob(
    "the manual's worked example",
    coefficients=[[(0.28, 125), (0.02, 165), (0.05, -20)],
                  [(0.06, 30), (0.27, 70), (0.05, 10)],
                  [(0.03, 130), (0.05, -130), (0.34, 85)]],  # mm/s per gram
    unbalance=[(25, 290), (21, 15), (15, 130)],
    trial_grams=20, trial_positions=[0, 0, 0], instrument="lag")
HOLES = 12  # per plane, every 30°, hole 0 at the trial weight's mark
WEIGHT_STEP = 0.5  # grams
RULE_PERCENT, RULE_DEGREES = 30.0, 30.0  # a trial run changes its plane by at least one
LIMIT = 2.8  # mm/s, the machine's limit in the example
PASS_SHARE = 0.25  # without a limit the check run must fall to a quarter of run 1
RUN_LABELS = ["1 (без груза)", "2 (груз в плоскости 1)", "3 (груз в плоскости 2)",
              "4 (груз в плоскости 3)"]
CHECK_LABEL = "5 (контрольный)"
MIRROR_LABEL = "5 (грузы зеркально)"

# The starting size of the trial weight in the manual: its centrifugal force a tenth of the
# rotor's weight, for the example's rotor.
ROTOR_KG, RPM, RADIUS_M, GRAVITY = 400, 3000, 0.2, 9.81


def comma(value, decimals):
    return f"{value:.{decimals}f}".replace(".", ",")


def shown(job, v):
    """A reading as the instrument shows it: 0.1 mm/s, whole degrees from 0 to 359."""
    return round(abs(v), 1), round(job.shown_phase(v)) % 360


def row(label, readings):
    cells = [label]
    for amplitude, phase in readings:
        cells += [comma(amplitude, 1), str(phase)]
    return "| " + " | ".join(cells) + " |"


def number(text):
    return float(text.replace(",", "."))


def advice(calc, runs):
    sheet = "".join(";".join(f"{comma(a, 1)};{f}" for a, f in run) + "\n" for run in runs)
    done = subprocess.run([calc, "--decimal-symbol", ",", "--trial-mass", str(EXAMPLE.trial_grams),
                           "--positions", str(HOLES), "--weight-step", str(WEIGHT_STEP)],
                          input=sheet, capture_output=True, text=True)
    if done.returncode != 0:
        raise Failure(f"rotekar-calc refused the example (status {done.returncode}): "
                      f"{done.stdout}{done.stderr}")
    return done.stdout.splitlines()


def fitted_pieces(lines):
    """Per plane, the pieces rotekar-calc fits: (hole, angle in degrees, grams), and the
    plane's grams as text."""
    pieces, grams = [[], [], []], [None] * 3
    for line in lines:
        match = re.match(r"Груз, плоск\. (\d)\t([\d,]+) г\t", line)
        if match:
            plane = int(match.group(1)) - 1
            grams[plane] = match.group(2)
            for piece in re.finditer(r"поз\. (\d+) \(([\d,]+) град\.\) ([\d,]+) г", line):
                pieces[plane].append((int(piece.group(1)), number(piece.group(2)),
                                      number(piece.group(3))))
    return pieces, grams


def check_run(job, pieces, with_rotation):
    direction = +1 if with_rotation else -1  # the example's scale runs with rotation
    u = list(job.unbalance)
    for plane, fitted in enumerate(pieces):
        for _, angle, grams in fitted:
            u[plane] += job.weight(grams, direction * angle)
    return [shown(job, v) for v in job.vibration(u)]


def trial_rule_failures(runs):
    failures = []
    for plane in range(3):
        (a1, f1), (a, f) = runs[0][plane], runs[plane + 1][plane]
        amplitude = (a - a1) / a1 * 100.0
        phase = (f - f1 + 180) % 360 - 180
        if abs(amplitude) < RULE_PERCENT and abs(phase) < RULE_DEGREES:
            failures.append(f"run {plane + 2} changes plane {plane + 1} by only "
                            f"{amplitude:.1f} % and {phase}°")
    return failures


def expected_rows(calc):
    """The rows the manual's tables must hold, and the failures of the job itself."""
    job = EXAMPLE
    runs = [[shown(job, v) for v in run] for run in job.runs()]
    failures = trial_rule_failures(runs)
    lines = advice(calc, runs)
    if any("слабый пробный груз" in line for line in lines):
        failures.append("rotekar-calc --advice flags a weak trial run")
    masses, angles = [line.split("\t")[1] for line in lines[:3]], [
        line.split("\t")[1] for line in lines[3:6]]
    pieces, grams = fitted_pieces(lines)
    rows = [row(label, run) for label, run in zip(RUN_LABELS, runs)]
    rows.append("| М, % | " + " | ".join(masses) + " |")
    rows.append("| F, град. | " + " | ".join(angles) + " |")
    for plane in range(3):
        holes = "; ".join(f"№ {hole} ({angle:.0f}°): {comma(g, 1)} г"
                          for hole, angle, g in pieces[plane])
        rows.append(f"| {plane + 1} | {masses[plane]} / 100 × {job.trial_grams} = "
                    f"{grams[plane]} г | {angles[plane]}° | {holes} |")
    checked = check_run(job, pieces, job.with_rotation())
    rows.append(row(CHECK_LABEL, checked))
    for plane, ((a, _), (a1, _)) in enumerate(zip(checked, runs[0])):
        if not (a <= LIMIT and a <= PASS_SHARE * a1):
            failures.append(f"check run, plane {plane + 1}: {a} mm/s fails the pass mark "
                            f"({LIMIT} mm/s and {PASS_SHARE:.0%} of {a1})")
    mirrored = check_run(job, pieces, not job.with_rotation())
    rows.append(row(MIRROR_LABEL, mirrored))
    if not any(a > a1 for (a, _), (a1, _) in zip(mirrored, runs[0])):
        failures.append("the weights laid off the wrong way round do not raise the vibration")
    print(f"example: run 1 {runs[0]}, check run {checked}, wrong way round {mirrored}")
    return rows, failures


def check(calc, manual_path):
    rows, failures = expected_rows(calc)
    with open(manual_path, encoding="utf-8") as source:
        lines = {line.strip() for line in source}
    missing = [r for r in rows if r not in lines]
    failures += [f"the manual lacks the row: {r}" for r in missing]
    if failures:
        raise Failure("the worked example:\n  " + "\n  ".join(failures))
    print(f"the manual's worked example: {len(rows)} rows as computed")


def check_trial_weight_size(manual_path):
    """m = 0.1 M g / (r w^2), w = pi n / 30: the manual's worked number, which is the
    example's trial weight."""
    omega = math.pi * RPM / 30.0
    kg = 0.1 * ROTOR_KG * GRAVITY / (RADIUS_M * omega ** 2)
    worked = (f"0,1 × {ROTOR_KG} × {comma(GRAVITY, 2)} / ({comma(RADIUS_M, 1)} × "
              f"{comma(omega, 1)}²) = {comma(kg, 4)} кг ≈ {round(kg * 1000)} г")
    with open(manual_path, encoding="utf-8") as source:
        text = " ".join(source.read().split())
    if worked not in text:
        raise Failure(f"the manual lacks the trial weight's worked number: {worked}")
    if round(kg * 1000) != EXAMPLE.trial_grams:
        raise Failure(f"the worked number {kg * 1000:.1f} g is not the example's trial weight")
    print(f"the trial weight's worked number: {worked}")


def minus(value, decimals):
    """A number as the manual prints it: decimal comma, the minus sign U+2212."""
    return comma(value, decimals).replace("-", "−")


def check_lag_lead_test(manual_path):
    """The manual's test of whether an instrument shows lag or lead, on the example's rotor:
    the trial weight of plane 1 at 0° and then moved 90° with rotation; the weight's effect
    (the reading minus run 1's, as vectors) must turn by about −90° for the example's lag
    instrument, as the manual says, and its table must hold the figures computed here."""
    job = EXAMPLE
    moved = 90  # degrees with rotation: the example's scale runs with rotation
    readings = []
    for position in (None, 0, moved):
        u = list(job.unbalance)
        if position is not None:
            u[0] += job.weight(job.trial_grams, position)
        readings.append(shown(job, job.vibration(u)[0]))
    points = [(a * math.cos(math.radians(f)), a * math.sin(math.radians(f))) for a, f in readings]
    effects = [(x - points[0][0], y - points[0][1]) for x, y in points[1:]]
    phases = [math.degrees(math.atan2(y, x)) % 360.0 for x, y in effects]
    turn = (phases[1] - phases[0] + 180.0) % 360.0 - 180.0
    expected_turn = -moved if job.instrument == "lag" else moved
    if abs(turn - expected_turn) > 30.0:
        raise Failure(f"moving the trial weight {moved}° with rotation turns its effect by "
                      f"{turn:.1f}°, not about {expected_turn}° as the manual's test says for a "
                      f"{job.instrument} instrument")
    labels = ["1 (без груза)", "груз на 0°", "груз на 90° по вращению"]
    rows = []
    for index, ((a, f), (x, y)) in enumerate(zip(readings, points)):
        effect = "—"
        if index:
            ex, ey = effects[index - 1]
            effect = (f"({minus(ex, 2)}; {minus(ey, 2)}): {comma(math.hypot(ex, ey), 2)} мм/с, "
                      f"{comma(phases[index - 1], 1)}°")
        rows.append(f"| {labels[index]} | {comma(a, 1)} | {f} | {minus(x, 2)} | {minus(y, 2)} | "
                    f"{effect} |")
    worked = (f"{comma(phases[1], 1)}° − {comma(phases[0], 1)}° = {minus(turn, 1)}°, то есть "
              f"уменьшилась примерно на 90°: прибор показывает запаздывание")
    with open(manual_path, encoding="utf-8") as source:
        text = source.read()
    lines = {line.strip() for line in text.splitlines()}
    missing = [r for r in rows if r not in lines]
    if worked not in " ".join(text.split()):
        missing.append(worked)
    if missing:
        raise Failure("the lag or lead test: the manual lacks\n  " + "\n  ".join(missing))
    print(f"the lag or lead test: the effect turns by {turn:.1f}° for {moved}° with rotation")
