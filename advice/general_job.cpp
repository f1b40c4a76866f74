/*
 * Finds the correction weights of a job through two least-squares solves: first the table of
 * influences from the trial runs, then the weights that best cancel the reference. Shapes are
 * checked before anything is indexed, and each matrix is tested for dependent columns before it is
 * solved. A failure ends the work with a status, and whatever was worked out before it stays in
 * the outcome. Weights are complex grams with the angle negated, both on the way in and on the way
 * out.
 */
#include "general_job.h"

#include <cmath>

#include <Eigen/QR>
#include <Eigen/SVD>

#include "plane_separation.h"
#include "polar.h"
#include "table_scaling.h"

namespace rotekar::advice {

namespace {

bool Finite(const Eigen::MatrixXcd& m) {
    return m.allFinite();
}

// Rows, then columns, scaled to largest magnitude 1 (zero ones stay).
Eigen::MatrixXcd ScaledBoth(const Eigen::MatrixXcd& m) {
    Eigen::MatrixXcd scaled = ScaleRows(m);
    for (Eigen::Index k = 0; k < scaled.cols(); ++k) {
        const double largest = scaled.col(k).cwiseAbs().maxCoeff();
        if (largest > 0.0)
            scaled.col(k) /= largest;
    }
    return scaled;
}

Eigen::VectorXd SingularValues(const Eigen::MatrixXcd& m) {
    return Eigen::JacobiSVD<Eigen::MatrixXcd>(m).singularValues();
}

// Full column rank, judged unit-free: as the three-plane table's dependence is.
bool SpansColumns(const Eigen::MatrixXcd& m) {
    if (m.rows() < m.cols() || m.cols() == 0)
        return false;
    // Scaling first keeps a plane with very light trial weights, or a sensor in smaller units,
    // from passing for a dependent one.
    const Eigen::VectorXd s = SingularValues(ScaledBoth(m));
    // An all-zero matrix fails too, since 0 is not greater than 0.
    return s(s.size() - 1) > DependenceTolerance * s(0);
}

bool ReadingsFit(const Eigen::VectorXcd& readings, Eigen::Index count) {
    return readings.size() == count && readings.allFinite();
}

} // namespace

bool ShapesFit(const GeneralJob& job) {
    if (job.planes < 1 || job.planes > MostGeneralPlanes)
        return false;
    // One run for the reference and at least one trial per plane, else the table has more unknowns
    // than equations.
    if (job.runs.size() < static_cast<std::size_t>(job.planes) + 1)
        return false;
    const Eigen::Index m = job.runs.front().readings.size();
    if (m < 1)
        return false;
    for (std::size_t r = 0; r < job.runs.size(); ++r) {
        const GeneralRun& run = job.runs[r];
        if (!ReadingsFit(run.readings, m))
            return false;
        if (r > 0 && run.weights.empty())
            return false;
        for (const GeneralWeight& w : run.weights) {
            if (w.plane < 0 || w.plane >= job.planes || !std::isfinite(w.grams) || w.grams < 0.0 ||
                !std::isfinite(w.angleDegrees))
                return false;
        }
    }
    if (job.slowRoll && !ReadingsFit(*job.slowRoll, m))
        return false;
    if (job.tolerances) {
        if (job.tolerances->size() != m)
            return false;
        for (const double t : *job.tolerances) {
            // The solve divides by the tolerances, so 0 is refused; the negated comparison also
            // catches NaN.
            if (!(t > 0.0) || !std::isfinite(t))
                return false;
        }
    }
    return true;
}

Eigen::MatrixXcd WeightsOnRotor(const GeneralJob& job) {
    const Eigen::Index trials = static_cast<Eigen::Index>(job.runs.size()) - 1;
    Eigen::MatrixXcd w = Eigen::MatrixXcd::Zero(std::max<Eigen::Index>(trials, 0), job.planes);
    for (Eigen::Index r = 0; r < trials; ++r) {
        // Changes are measured against the reference, so a row must hold everything on the rotor
        // at that run. With 5 g in plane 0 and then 5 g in plane 1 left on, the rows are (5, 0)
        // and (5, 5).
        if (job.trialWeightsLeftOn && r > 0)
            w.row(r) = w.row(r - 1);
        for (const GeneralWeight& piece : job.runs[r + 1].weights)
            w(r, piece.plane) += std::polar(piece.grams, -piece.angleDegrees / DegreesPerRadian);
    }
    return w;
}

GeneralOutcome SolveGeneralJob(const GeneralJob& job) {
    GeneralOutcome out;
    if (!ShapesFit(job))
        return out;
    const Eigen::Index m = job.runs.front().readings.size();
    const Eigen::Index trials = static_cast<Eigen::Index>(job.runs.size()) - 1;

    // The slow roll is subtracted from every run; the differences do not see it, the
    // reference does.
    Eigen::VectorXcd reference = job.runs.front().readings;
    if (job.slowRoll)
        reference -= *job.slowRoll;
    Eigen::MatrixXcd changes(trials, m);
    // A plain transpose, not the adjoint: conjugating would reverse the phases.
    for (Eigen::Index r = 0; r < trials; ++r)
        changes.row(r) = (job.runs[r + 1].readings - job.runs.front().readings).transpose();

    const Eigen::MatrixXcd weights = WeightsOnRotor(job);
    // Pieces that are finite one by one can still add up to infinity.
    if (!Finite(weights)) {
        out.status = GeneralStatus::Overflow;
        return out;
    }
    if (!SpansColumns(weights)) {
        out.status = GeneralStatus::WeightsDoNotSpan;
        return out;
    }
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXcd> weightsQr(weights);
    const Eigen::MatrixXcd tableT = weightsQr.solve(changes);
    out.table = tableT.transpose();
    if (!Finite(out.table)) {
        out.status = GeneralStatus::Overflow;
        return out;
    }
    // With as many trials as planes the table fits exactly and a misfit would tell nothing.
    if (trials > job.planes) {
        const Eigen::MatrixXcd misfit = weights * tableT - changes;
        TableFit fit;
        fit.misfit.resize(m);
        // Root mean square over the trial runs: misfits of 3 and 4 in two runs give about 3.54.
        for (Eigen::Index i = 0; i < m; ++i)
            fit.misfit(i) = std::sqrt(misfit.col(i).squaredNorm() / static_cast<double>(trials));
        fit.misfit.maxCoeff(&fit.largest);
        out.fit = fit;
    }

    if (!SpansColumns(out.table)) {
        out.status = GeneralStatus::TableDeficient;
        return out;
    }
    const Eigen::VectorXd scaledSingular = SingularValues(ScaledBoth(out.table));
    out.conditionNumber = scaledSingular(0) / scaledSingular(scaledSingular.size() - 1);

    Eigen::MatrixXcd weighed = out.table;
    Eigen::VectorXcd target = -reference;
    // Dividing a row and its target by the tolerance makes strict readings count more: tolerance 1
    // weighs four times as much as 2 in the sum of squares. The residual below uses the unscaled
    // table, so it stays in the readings' units.
    if (job.tolerances) {
        for (Eigen::Index i = 0; i < m; ++i) {
            weighed.row(i) /= (*job.tolerances)(i);
            target(i) /= (*job.tolerances)(i);
        }
    }
    out.correction = Eigen::ColPivHouseholderQR<Eigen::MatrixXcd>(weighed).solve(target);
    out.residual = reference + out.table * out.correction;
    if (!Finite(out.correction) || !Finite(out.residual)) {
        out.status = GeneralStatus::Overflow;
        return out;
    }
    for (Eigen::Index k = 0; k < job.planes; ++k) {
        out.grams.push_back(std::abs(out.correction(k)));
        // Undoes the negated angle of WeightsOnRotor and brings it into 0 to 360, so −90 becomes
        // 270.
        double angle = -std::arg(out.correction(k)) * DegreesPerRadian;
        if (angle < 0.0)
            angle += 360.0;
        // A tiny negative angle plus 360 can round to exactly 360, which has to read as 0.
        if (angle >= 360.0)
            angle -= 360.0;
        out.angleDegrees.push_back(out.grams.back() > 0.0 ? angle : 0.0);
    }
    out.status = GeneralStatus::Results;
    return out;
}

} // namespace rotekar::advice
