#!/usr/bin/python3
"""Where the user manual tells the technician to put a correction weight, checked on
synthetic balancing jobs with the real rotekar-calc.

    correction_placement_test.py ROTEKAR_CALC MANUAL_SOURCE

The manual's rule, word for word (the test fails unless MANUAL_SOURCE holds it, so the
manual and this check cannot drift apart):

RULE:
Корректирующий груз ставят в той же плоскости и на том же радиусе, что и пробный груз, на
угол F от места пробного груза в этой плоскости, отсчитывая угол в сторону, противоположную
той, в которую растёт фаза прибора при перестановке груза. Масса груза — М % от массы
пробного груза.
END RULE

In English: the shown angle F is measured from the trial weight's position in that plane,
against the sense in which the instrument's phase grows when a weight is moved round the
rotor; the mass is M percent of the trial weight.

Why: the program solves T W = -V1 for the weights W(k) as complex multiples of the trial
weight, and shows 360 - arg W(k) in degrees. A weight turned by an angle a in the sense in
which the phase grows multiplies its effect by exp(i a); W(k) is the trial weight turned by
arg W(k) = -F in that sense, that is by F against it.

The rotor model: each plane holds an unbalance, a complex number m exp(i s theta), with m
in grams, theta the position on the rotor's angle scale and s = +1 when that scale runs in
the sense in which the phase grows, -1 when it runs against it. The vibration read in plane
d is sum over k of C(d, k) U(k); the instrument shows its modulus and its argument in
degrees. Run 1 reads the rotor as it is; runs 2-4 with the trial weight added in plane 1, 2,
3. The correction weights, placed by the rule above, must cancel the run-1 vibration, and
placed the other way round (the mirror image) they must not.
"""

import cmath
import math
import re
import subprocess
import sys

CAPTIONS = ["М1, %", "М2, %", "М3, %", "F1,град.", "F2,град.", "F3,град."]


def polar(magnitude, degrees):
    return cmath.rect(magnitude, math.radians(degrees))


class Job:
    """A rotor with known unbalance and influence coefficients, and how it is measured."""

    def __init__(self, name, coefficients, unbalance, trial_grams, trial_positions, sense,
                 decimal_symbol=",", signed_phase=False):
        self.name = name
        self.C = [[polar(*c) for c in row] for row in coefficients]  # units per gram
        self.unbalance = [polar(m, sense * theta) for m, theta in unbalance]
        self.trial_grams = trial_grams
        self.trial_positions = trial_positions  # degrees on the rotor's scale, per plane
        self.sense = sense
        self.decimal_symbol = decimal_symbol
        self.signed_phase = signed_phase  # the instrument shows -180...180 degrees

    def weight(self, grams, theta):
        return polar(grams, self.sense * theta)

    def vibration(self, unbalance):
        return [sum(self.C[d][k] * unbalance[k] for k in range(3)) for d in range(3)]

    def runs(self):
        yield self.vibration(self.unbalance)
        for plane in range(3):
            u = list(self.unbalance)
            u[plane] += self.weight(self.trial_grams, self.trial_positions[plane])
            yield self.vibration(u)

    def shown_phase(self, v):
        """The phase as the instrument shows it."""
        degrees = math.degrees(cmath.phase(v))  # -180...180
        return degrees if self.signed_phase else degrees % 360.0

    def number(self, value, decimals):
        return f"{value:.{decimals}f}".replace(".", self.decimal_symbol)

    def sheet(self, typed_phase):
        lines = []
        for run in self.runs():
            texts = []
            for v in run:
                texts += [self.number(abs(v), 3), self.number(typed_phase(self.shown_phase(v)), 2)]
            lines.append(";".join(texts))
        return "\n".join(lines) + "\n"


def as_typed(phase):
    return phase


def manual_phase(phase):
    """What the manual says to type for a phase shown as -180...180: add 360 to a negative."""
    return phase + 360.0 if phase < 0 else phase


JOBS = [
    Job("phase grows along the rotor's scale, trial weights at 0",
        coefficients=[[(0.080, -30), (0.030, -80), (0.010, -120)],
                      [(0.040, -60), (0.100, -45), (0.035, -100)],
                      [(0.015, -110), (0.050, -70), (0.090, -20)]],
        unbalance=[(120, 40), (90, 200), (150, 310)],
        trial_grams=50, trial_positions=[0, 0, 0], sense=+1),
    Job("phase grows against the rotor's scale, trial weights at 30, 200 and 310",
        coefficients=[[(0.120, 15), (0.045, -160), (0.020, 75)],
                      [(0.030, 140), (0.070, -95), (0.050, 10)],
                      [(0.025, -40), (0.040, 170), (0.110, 60)]],
        unbalance=[(60, 95), (140, 10), (45, 250)],
        trial_grams=80, trial_positions=[30, 200, 310], sense=-1),
    Job("instrument shows -180...180, negative phases typed plus 360",
        coefficients=[[(0.090, -150), (0.040, 100), (0.012, -10)],
                      [(0.035, 160), (0.080, -170), (0.030, 135)],
                      [(0.010, 45), (0.045, -120), (0.075, 170)]],
        unbalance=[(70, 330), (110, 120), (85, 185)],
        trial_grams=40, trial_positions=[90, 180, 270], sense=+1, signed_phase=True),
    Job("decimal point",
        coefficients=[[(0.080, -30), (0.030, -80), (0.010, -120)],
                      [(0.040, -60), (0.100, -45), (0.035, -100)],
                      [(0.015, -110), (0.050, -70), (0.090, -20)]],
        unbalance=[(120, 40), (90, 200), (150, 310)],
        trial_grams=25, trial_positions=[45, 45, 45], sense=+1, decimal_symbol="."),
]

# The results have two decimals and the readings three (amplitude) and two (phase): what is
# left of the run-1 vibration after the correction stays far below this share.
CANCELLED = 0.01
# The mirror image of the right place leaves most of the vibration.
NOT_CANCELLED = 0.2


class Failure(Exception):
    pass


def calculate(calc, job, sheet):
    done = subprocess.run([calc, "--decimal-symbol", job.decimal_symbol], input=sheet,
                          capture_output=True, text=True)
    return done.returncode, done.stdout.splitlines()


def results(calc, job, sheet):
    status, lines = calculate(calc, job, sheet)
    if status != 0:
        raise Failure(f"rotekar-calc refused the sheet (status {status}): {lines}\n{sheet}")
    pairs = [line.split("\t") for line in lines]
    if [p[0] for p in pairs] != CAPTIONS:
        raise Failure(f"unexpected output: {lines}")
    values = [float(p[1].replace(job.decimal_symbol, ".")) for p in pairs]
    return values[:3], values[3:]


def left_over(job, masses, angles, against):
    """Share of the run-1 vibration left with the correction weights placed at F degrees
    from the trial weight, counted against (True) or along (False) the phase's sense."""
    direction = -job.sense if against else job.sense  # on the rotor's scale
    u = list(job.unbalance)
    for k in range(3):
        grams = masses[k] / 100.0 * job.trial_grams
        u[k] += job.weight(grams, job.trial_positions[k] + direction * angles[k])
    before = max(abs(v) for v in job.vibration(job.unbalance))
    after = max(abs(v) for v in job.vibration(u))
    return after / before


def check_job(calc, job):
    masses, angles = results(calc, job, job.sheet(manual_phase))
    right = left_over(job, masses, angles, against=True)
    mirror = left_over(job, masses, angles, against=False)
    print(f"{job.name}: M = {masses} %, F = {angles} deg; left over {right:.5f} placed as "
          f"the manual says, {mirror:.3f} mirrored")
    if not right < CANCELLED:
        raise Failure(f"{job.name}: {right:.4f} of the vibration left with the weights "
                      "placed as the manual says")
    if not mirror > NOT_CANCELLED:
        raise Failure(f"{job.name}: the mirrored placement also cancels ({mirror:.4f}); "
                      "the job cannot tell the two senses apart")


def check_negative_phase_refused(calc):
    """Typed as shown, a negative phase is refused, which is why the manual says to add 360."""
    job = JOBS[2]
    status, lines = calculate(calc, job, job.sheet(as_typed))
    negatives = [line for line in lines if line.endswith(" !!!")]
    if status != 1 or not negatives:
        raise Failure(f"negative phases were not refused: status {status}, {lines}")
    print(f"negative phases typed as shown: refused with {negatives[0]!r} and "
          f"{len(negatives) - 1} more")


def check_manual_states_rule(manual_path):
    rule = re.search(r"RULE:\n(.*?)\nEND RULE", __doc__, re.S).group(1)
    rule = " ".join(rule.split())
    with open(manual_path, encoding="utf-8") as source:
        text = " ".join(source.read().split())
    if rule not in text:
        raise Failure(f"{manual_path} does not state the rule: {rule}")
    print("the manual states the rule")


def main():
    calc, manual = sys.argv[1:3]
    failures = []
    checks = [lambda job=job: check_job(calc, job) for job in JOBS]
    checks += [lambda: check_negative_phase_refused(calc), lambda: check_manual_states_rule(manual)]
    for check in checks:
        try:
            check()
        except Failure as failure:
            failures.append(str(failure))
            print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
