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

On the simulated rotors of rotor_model.py, the correction weights placed by the rule above
must cancel the run-1 vibration, and placed the other way round (the mirror image) they
must not.

The manual's drawing puts the rule in the words of the instruments: for a phase shown as a lag
behind the once-per-turn mark, F is laid off with rotation; for a phase shown as a lead,
against it. Those words are checked on rotors described by their sense of rotation (see
RotationJob). The manual's worked example is such a rotor: its readings, its results, the
weights split onto its holes, its check run and the check run of weights placed the wrong
way round are computed here and must stand in the manual as they are computed.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # nothing written into the source tree

import manual_example  # noqa: E402  (the path is set just above)
from rotor_model import (Failure, Job, RotationJob, as_typed, calculate,  # noqa: E402
                         manual_phase, results)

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

ROTATION_JOBS = [
    RotationJob("lag instrument, trial weights at 0",
                coefficients=[[(0.070, 40), (0.025, -150), (0.015, 95)],
                              [(0.030, -75), (0.090, 160), (0.020, -30)],
                              [(0.010, 170), (0.035, 60), (0.085, -115)]],
                unbalance=[(80, 150), (60, 300), (100, 20)],
                trial_grams=30, trial_positions=[0, 0, 0], instrument="lag"),
    RotationJob("lead instrument, trial weights at 0",
                coefficients=[[(0.070, 40), (0.025, -150), (0.015, 95)],
                              [(0.030, -75), (0.090, 160), (0.020, -30)],
                              [(0.010, 170), (0.035, 60), (0.085, -115)]],
                unbalance=[(80, 150), (60, 300), (100, 20)],
                trial_grams=30, trial_positions=[0, 0, 0], instrument="lead"),
    RotationJob("lead instrument, trial weights at 60, 150 and 250",
                coefficients=[[(0.110, -20), (0.040, 110), (0.020, -170)],
                              [(0.045, 65), (0.080, -5), (0.030, 145)],
                              [(0.015, -100), (0.050, 35), (0.100, 80)]],
                unbalance=[(45, 210), (75, 95), (55, 330)],
                trial_grams=25, trial_positions=[60, 150, 250], instrument="lead"),
]

# The results have two decimals and the readings three (amplitude) and two (phase): what is
# left of the run-1 vibration after the correction stays far below this share.
CANCELLED = 0.01
# The mirror image of the right place leaves most of the vibration.
NOT_CANCELLED = 0.2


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


def left_over_by_rotation(job, masses, angles, with_rotation):
    """Share of the run-1 vibration left with the weights at F from the trial weight, counted
    with rotation (True) or against it (False)."""
    direction = +1 if with_rotation else -1  # the scale runs with rotation
    u = list(job.unbalance)
    for k in range(3):
        grams = masses[k] / 100.0 * job.trial_grams
        u[k] += job.weight(grams, job.trial_positions[k] + direction * angles[k])
    before = max(abs(v) for v in job.vibration(job.unbalance))
    after = max(abs(v) for v in job.vibration(u))
    return after / before


def check_rotation_job(calc, job):
    masses, angles = results(calc, job, job.sheet(manual_phase))
    said = job.with_rotation()
    right = left_over_by_rotation(job, masses, angles, said)
    mirror = left_over_by_rotation(job, masses, angles, not said)
    words = "with" if said else "against"
    print(f"{job.name}: F counted {words} rotation leaves {right:.5f}, the other way "
          f"{mirror:.3f}")
    if not right < CANCELLED:
        raise Failure(f"{job.name}: {right:.4f} of the vibration left with F counted {words} "
                      "rotation, as the manual's drawing says")
    if not mirror > NOT_CANCELLED:
        raise Failure(f"{job.name}: the other sense also cancels ({mirror:.4f})")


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
    checks += [lambda job=job: check_rotation_job(calc, job) for job in ROTATION_JOBS]
    checks += [lambda: check_negative_phase_refused(calc), lambda: check_manual_states_rule(manual),
               lambda: manual_example.check(calc, manual),
               lambda: manual_example.check_trial_weight_size(manual),
               lambda: manual_example.check_lag_lead_test(manual)]
    for check in checks:
        try:
            check()
        except Failure as failure:
            failures.append(str(failure))
            print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
