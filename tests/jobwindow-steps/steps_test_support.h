// The docs' example jobs as the steps' tests type them: the machine's setup, the texts of every
// run as a technician types them (the locale's comma on some runs, a point on others), and the
// JSON line of the same job of any size that rotekar-calc --jsonl reads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QString>

#include "job_setup.h"
#include "typed_job.h"

namespace rotekar::jobsteps::testing {

struct ExampleJob {
    JobSetup setup;
    // Per run, per reading: the amplitude and the phase as typed.
    std::vector<std::vector<std::pair<QString, QString>>> readings;
    std::vector<std::vector<TypedWeight>> weights; // per run; none on run 1
    // The check run's readings as typed; none in a file without one.
    std::vector<std::pair<QString, QString>> checkRun;
    // The job of any size as rotekar-calc reads it, without the check run and the rotor, and
    // with them.
    std::string generalLine;
    std::string generalCheckLine;
    // The file's own line, for a three-plane job in the calculator's fields.
    std::optional<std::string> calculatorLine;
};

inline QByteArray ReadExample(const QString& name) {
    QFile file(QStringLiteral(ROTEKAR_EXAMPLES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().split('\n').front();
}

// A figure as the technician types it: the Russian comma on odd runs, a point on even ones.
inline QString Typed(double value, int run) {
    QString text = QLocale::c().toString(value, 'g', 15);
    if (run % 2 == 1)
        text.replace(QChar(u'.'), QChar(u','));
    return text;
}

inline double Number(const QString& typed) {
    QString plain = typed;
    plain.replace(QChar(u','), QChar(u'.'));
    return plain.toDouble();
}

// A three-plane job in the calculator's fields (job.json, manual-example.json): three sensors,
// a trial run a plane with the trial mass at position 0 (the trial weight's place).
inline ExampleJob FieldsExample(const QString& name) {
    const QByteArray line = ReadExample(name);
    const QJsonObject o = QJsonDocument::fromJson(line).object();
    const QJsonObject fields = o["fields"].toObject();
    const QJsonObject rotor = o["rotor"].toObject();
    const double trial = o["trial_mass"].toDouble();
    ExampleJob job;
    for (int k = 0; k < 3; ++k) {
        PlaneSetup p;
        p.radiusMm = rotor["radius_mm"].toArray()[k].toDouble();
        p.positions = o["positions"].toInt();
        p.trialGrams = trial;
        job.setup.planes.push_back(p);
    }
    job.setup.sensors = {"1", "2", "3"};
    job.setup.rotorMassKg = rotor["mass_kg"].toDouble();
    job.setup.rotorSpeedRpm = rotor["speed_rpm"].toDouble();
    job.setup.gradeMmPerS = rotor["grade_mm_s"].toDouble();
    job.setup.weightStep = o["weight_step"].toDouble();
    const QJsonObject details = o["job"].toObject();
    job.setup.details.machine = details["machine"].toString().toStdString();
    job.setup.details.place = details["place"].toString().toStdString();
    QJsonArray runs;
    for (int r = 0; r < 4; ++r) {
        std::vector<std::pair<QString, QString>> typed;
        QJsonArray readings;
        for (int s = 1; s <= 3; ++s) {
            const QString v = fields[QStringLiteral("EditV%1%2").arg(s).arg(r)].toString();
            const QString f = fields[QStringLiteral("EditF%1%2").arg(s).arg(r)].toString();
            typed.emplace_back(v, f);
            readings.append(QJsonArray{Number(v), Number(f)});
        }
        job.readings.push_back(typed);
        QJsonObject run{{"readings", readings}};
        std::vector<TypedWeight> weights;
        if (r > 0) {
            weights.push_back({std::to_string(r), QString::number(trial).toStdString(), "0", ""});
            run["weights"] =
                QJsonArray{QJsonObject{{"plane", r}, {"grams", trial}, {"angle_degrees", 0}}};
        }
        job.weights.push_back(weights);
        runs.append(run);
    }
    QJsonObject general{{"planes", 3},
                        {"sensors", QJsonArray{"1", "2", "3"}},
                        {"runs", runs},
                        {"positions", o["positions"]},
                        {"weight_step", o["weight_step"]},
                        {"advice", true}};
    job.generalLine = QJsonDocument(general).toJson(QJsonDocument::Compact).toStdString();
    const QJsonObject check = o["check_run"].toObject();
    QJsonArray checkReadings;
    for (int s = 1; s <= 3; ++s) {
        const QString v = check[QStringLiteral("Vo%1").arg(s)].toString();
        const QString f = check[QStringLiteral("Fo%1").arg(s)].toString();
        job.checkRun.emplace_back(v, f);
        checkReadings.append(QJsonArray{Number(v), Number(f)});
    }
    general["check_run"] = QJsonObject{{"readings", checkReadings}};
    general["rotor"] = rotor;
    job.generalCheckLine = QJsonDocument(general).toJson(QJsonDocument::Compact).toStdString();
    job.calculatorLine = line.toStdString();
    return job;
}

// A job of any size from its JSON line (one-plane.jsonl, two-plane.jsonl), typed as read.
inline ExampleJob GeneralExample(const QString& name, double radiusMm) {
    const QByteArray line = ReadExample(name);
    const QJsonObject o = QJsonDocument::fromJson(line).object();
    ExampleJob job;
    const int planes = o["planes"].toInt();
    for (const QJsonValue s : o["sensors"].toArray())
        job.setup.sensors.push_back(s.toString().toStdString());
    for (const QJsonValue s : o["speeds_rpm"].toArray())
        job.setup.speedsRpm.push_back(s.toDouble());
    const QJsonObject rotor = o["rotor"].toObject();
    std::optional<int> positions;
    if (o.contains("positions"))
        positions = o["positions"].toInt();
    for (int k = 0; k < planes; ++k) {
        const QJsonArray radius = rotor["radius_mm"].toArray();
        job.setup.planes.push_back(
            PlaneSetup{radius.isEmpty() ? radiusMm : radius[k].toDouble(), positions, {}});
    }
    if (!rotor.isEmpty()) {
        job.setup.rotorMassKg = rotor["mass_kg"].toDouble();
        job.setup.rotorSpeedRpm = rotor["speed_rpm"].toDouble();
        job.setup.gradeMmPerS = rotor["grade_mm_s"].toDouble();
    }
    if (o.contains("weight_step"))
        job.setup.weightStep = o["weight_step"].toDouble();
    for (const QJsonValue pair : o["check_run"].toObject()["readings"].toArray())
        job.checkRun.emplace_back(Typed(pair.toArray()[0].toDouble(), 1),
                                  Typed(pair.toArray()[1].toDouble(), 1));
    int r = 0;
    for (const QJsonValue runValue : o["runs"].toArray()) {
        const QJsonObject run = runValue.toObject();
        std::vector<std::pair<QString, QString>> typed;
        for (const QJsonValue pair : run["readings"].toArray())
            typed.emplace_back(Typed(pair.toArray()[0].toDouble(), r),
                               Typed(pair.toArray()[1].toDouble(), r));
        job.readings.push_back(typed);
        std::vector<TypedWeight> weights;
        for (const QJsonValue w : run["weights"].toArray()) {
            const QJsonObject weight = w.toObject();
            const int plane = weight["plane"].toInt();
            // The machine suggests the first trial mass the job puts into a plane.
            auto& suggested = job.setup.planes[static_cast<std::size_t>(plane) - 1].trialGrams;
            if (!suggested)
                suggested = weight["grams"].toDouble();
            weights.push_back({std::to_string(plane),
                               Typed(weight["grams"].toDouble(), r).toStdString(), "",
                               Typed(weight["angle_degrees"].toDouble(), r).toStdString()});
        }
        job.weights.push_back(weights);
        ++r;
    }
    QJsonObject general = o;
    general["advice"] = true;
    job.generalCheckLine = QJsonDocument(general).toJson(QJsonDocument::Compact).toStdString();
    general.remove("check_run");
    general.remove("rotor");
    job.generalLine = QJsonDocument(general).toJson(QJsonDocument::Compact).toStdString();
    return job;
}

} // namespace rotekar::jobsteps::testing
