// The «Пуски» and «Коррекция» pages typed by keys: the docs' example jobs of one, two and three
// planes go in by QTest::keyClicks and Enter, the shell hears every text, the request is the one
// rotekar-calc reads for the same job, and the correction shown is the job layer's.
#include <cmath>
#include <map>
#include <tuple>
#include <variant>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "check_page.h"
#include "correction_page.h"
#include "general_advice.h"
#include "job/run_job.h"
#include "job_steps.h"
#include "polar.h"
#include "request/request_reader.h"
#include "rotor_view.h"
#include "runs_plot.h"
#include "step_texts.h"
#include "steps_test_support.h"
#include "trial_enlargement.h"

using namespace rotekar;
using namespace rotekar::jobsteps;
using rotekar::jobsteps::testing::ExampleJob;

namespace {

// Takes the length from the view, because a string_view need not end in a null byte. The texts are
// UTF-8, as the Russian words in them need.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Parses one request line with a fresh reader. The reader gives either a problem text or a
// request; qFatal ends the whole test program on a problem, so the std::get at the end meets only
// the request alternative.
job::JobRequest ReadLine(const std::string& line) {
    cli::RequestReader reader;
    auto read = reader.Read(line);
    if (auto* problem = std::get_if<std::string>(&read))
        qFatal("the example's line is refused: %s", problem->c_str());
    return std::get<job::JobRequest>(read);
}

// Chooses the loader by the end of the name. "job.json" ends in ".json" and goes to FieldsExample;
// "two-plane.jsonl" ends in "l", fails the test and goes to GeneralExample.
ExampleJob Example(const QString& name) {
    if (name.endsWith(QStringLiteral(".json")))
        return testing::FieldsExample(name);
    return testing::GeneralExample(name, 100.0);
}

// Types into the focused field, as the technician's keys do.
void TypeHere(const QString& text) {
    // The focused widget is looked up anew on each call, so a run of calls walks through the page
    // only as far as Enter moves the focus. Qt reports a focus widget only while one of the
    // application's windows is active, which is why callers wait for activation first.
    QWidget* field = QApplication::focusWidget();
    // A failed QVERIFY returns from this helper only. The test is marked as failed, but the caller
    // carries on with its next statement.
    QVERIFY(field != nullptr);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Sets a field's whole text without pressing Enter; an empty text leaves the field cleared. The
// keys go to the given widget itself, so unlike TypeHere this does not depend on where the focus
// is. Tests that read a judgement straight afterwards rely on the page following each edit, not
// waiting for Enter.
void Replace(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    if (!text.isEmpty())
        QTest::keyClicks(field, text);
}

// The whole job by keys: Enter after every reading walks run by run, sensor by sensor, the
// amplitude before the phase; then each trial run's weights.
void TypeJob(RunsPage& page, const ExampleJob& job) {
    page.show();
    page.activateWindow();
    // Without an active window TypeHere would find no focused field, so the wait must come before
    // the first reading is typed.
    QVERIFY(QTest::qWaitForWindowActive(&page));
    // This is the only field of the readings that is named. From here on the order of job.readings
    // has to match the order in which Enter moves the focus, run after run, or the texts land in
    // the wrong fields.
    page.AmplitudeField(1, 0)->setFocus();
    for (const auto& run : job.readings)
        for (const auto& [amplitude, phase] : run) {
            TypeHere(amplitude);
            TypeHere(phase);
        }
    // Index 0 is the reference run, which carries no trial weight, so the loop starts at 1. The
    // page's accessors count runs from 1 and the vectors from 0: r = 1 is run 2 and runs[1].
    // Weight rows are added below but runs are not, so the page must open with as many runs as the
    // job has.
    for (std::size_t r = 1; r < job.weights.size(); ++r) {
        const int run = static_cast<int>(r) + 1;
        // Typed() is read again on each pass, so the loop ends once the page has as many weight
        // rows as the job. Rows beyond that number would stay, as nothing is removed here.
        while (page.Typed().runs[r].weights.size() < job.weights[r].size())
            page.AddWeight(run);
        for (std::size_t w = 0; w < job.weights[r].size(); ++w) {
            const TypedWeight& t = job.weights[r][w];
            const int wi = static_cast<int>(w);
            Replace(page.WeightField(run, wi, FieldKind::Plane), Q(t.plane));
            Replace(page.WeightField(run, wi, FieldKind::Grams), Q(t.grams));
            // An empty position is typed too, which clears whatever the row held before, so that
            // the angle typed next is what places the weight.
            Replace(page.WeightField(run, wi, FieldKind::Position), Q(t.position));
            // A weight is placed either by position or by angle. When a position is given the
            // angle field is left untouched, and the test of the signals expects an empty angle
            // for such a weight.
            if (t.position.empty())
                Replace(page.WeightField(run, wi, FieldKind::Angle), Q(t.angle));
        }
    }
}

// Compares exactly, with no tolerance: both requests come from the same texts, so each number must
// parse to the same double. The sizes are compared first because Eigen asserts when arrays of
// different sizes are compared element by element.
bool Same(const Eigen::VectorXcd& a, const Eigen::VectorXcd& b) {
    return a.size() == b.size() && (a.array() == b.array()).all();
}

// Compares the request built from the page with the one read from a line, field by field so that a
// failure names the field that differs. The phase sense and the rotation are left to
// drawingFollowsConvention, which checks them on the request itself.
void CompareGeneral(const job::JobRequest& shown, const job::JobRequest& read) {
    QVERIFY(shown.general && read.general);
    const job::GeneralRequest& a = *shown.general;
    const job::GeneralRequest& b = *read.general;
    QCOMPARE(a.job.planes, b.job.planes);
    QCOMPARE(a.sensors, b.sensors);
    QCOMPARE(a.speedsRpm, b.speedsRpm);
    QCOMPARE(a.job.trialWeightsLeftOn, b.job.trialWeightsLeftOn);
    // QCOMPARE returns on a mismatch, so the loop below can index both vectors with one counter.
    // The same holds for the weights of each run further down.
    QCOMPARE(a.job.runs.size(), b.job.runs.size());
    for (std::size_t r = 0; r < a.job.runs.size(); ++r) {
        QVERIFY2(Same(a.job.runs[r].readings, b.job.runs[r].readings),
                 qPrintable(QStringLiteral("run %1's readings").arg(r + 1)));
        QCOMPARE(a.job.runs[r].weights.size(), b.job.runs[r].weights.size());
        for (std::size_t w = 0; w < a.job.runs[r].weights.size(); ++w) {
            QCOMPARE(a.job.runs[r].weights[w].plane, b.job.runs[r].weights[w].plane);
            QCOMPARE(a.job.runs[r].weights[w].grams, b.job.runs[r].weights[w].grams);
            QCOMPARE(a.job.runs[r].weights[w].angleDegrees, b.job.runs[r].weights[w].angleDegrees);
        }
    }
    // Only the presence of the check run and of the rotor is compared here. checkRunJudged, whose
    // jobs have both, compares their contents after calling this.
    QCOMPARE(a.checkRun.has_value(), b.checkRun.has_value());
    QCOMPARE(a.rotor.has_value(), b.rotor.has_value());
    QCOMPARE(shown.advice, read.advice);
    QCOMPARE(shown.settings.positions, read.settings.positions);
    QCOMPARE(shown.settings.weightStep, read.settings.weightStep);
    QCOMPARE(shown.settings.accuracy.amplitudePercent, read.settings.accuracy.amplitudePercent);
    QCOMPARE(shown.settings.accuracy.phaseDegrees, read.settings.accuracy.phaseDegrees);
}

// Rows shared by the tests that type a whole job. The row names also go into the snapshot file
// names, so two rows must not share a name.
void AddExampleRows() {
    QTest::addColumn<QString>("example");
    QTest::newRow("three_planes_docs_job") << QStringLiteral("job.json");
    QTest::newRow("three_planes_manual_example") << QStringLiteral("manual-example.json");
    QTest::newRow("two_planes_four_sensors") << QStringLiteral("two-plane.jsonl");
    QTest::newRow("one_plane") << QStringLiteral("one-plane.jsonl");
}

} // namespace

// Each slot ending in _data supplies the rows for the test of the same name, which Qt then runs
// once per row. Every test builds its own pages, so the tests share nothing but the default locale
// set in initTestCase and can run singly or in any order.
class RunsPageTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt calls this before the other slots, so the Russian locale with its decimal comma is the
    // default before any page is built.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void typedJobIsTheCalculatorsRequest_data() { AddExampleRows(); }
    void typedJobIsTheCalculatorsRequest() {
        QFETCH(QString, example);
        const ExampleJob job = Example(example);
        JobSteps steps(job.setup);
        RunsPage& page = *steps.Runs();
        page.resize(1200, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Keyed by run from 1, and by sensor and speed from 0. Assigning through the key
        // overwrites, so however many signals a reading gives while it is typed, the map ends with
        // its latest texts.
        std::map<std::tuple<int, int, int>, std::pair<QString, QString>> heard;
        // Keyed by run from 1 and weight from 0. The list holds plane, grams, position and angle
        // in that order, and the comparison below builds its expected list in the same order.
        std::map<std::pair<int, int>, QStringList> heardWeights;
        // Both connections have to be made before TypeJob, as signals sent earlier would be lost
        // to the maps.
        connect(&page, &RunsPage::readingTyped,
                [&](int run, int sensor, int speed, const QString& a, const QString& f) {
                    heard[{run, sensor, speed}] = {a, f};
                });
        connect(&page, &RunsPage::weightTyped,
                [&](int run, int weight, const QString& plane, const QString& grams,
                    const QString& position, const QString& angle) {
                    heardWeights[{run, weight}] = {plane, grams, position, angle};
                });
        TypeJob(page, job);

        // The shell heard every reading as it now stands, under its run, sensor and speed.
        const int sensors = static_cast<int>(job.setup.sensors.size());
        for (std::size_t r = 0; r < job.readings.size(); ++r)
            for (std::size_t i = 0; i < job.readings[r].size(); ++i) {
                // A run's readings are stored speed by speed, with all sensors of one speed
                // together. With four sensors, reading 5 is sensor 5 % 4 = 1 at speed 5 / 4 = 1,
                // that is the second sensor at the second speed.
                const auto key = std::tuple{static_cast<int>(r) + 1, static_cast<int>(i) % sensors,
                                            static_cast<int>(i) / sensors};
                // Asked before the lookups below, because operator[] on a missing key would insert
                // an empty pair and make a signal that never came look like one with empty texts.
                QVERIFY2(heard.count(key),
                         qPrintable(QStringLiteral("run %1 reading %2").arg(r + 1).arg(i)));
                QCOMPARE(heard[key].first, job.readings[r][i].first);
                QCOMPARE(heard[key].second, job.readings[r][i].second);
            }
        for (std::size_t r = 1; r < job.weights.size(); ++r)
            for (std::size_t w = 0; w < job.weights[r].size(); ++w) {
                const TypedWeight& t = job.weights[r][w];
                const QStringList& got =
                    heardWeights[{static_cast<int>(r) + 1, static_cast<int>(w)}];
                // The angle is expected to be empty for a weight placed by position, since TypeJob
                // types an angle only when there is no position.
                QCOMPARE(got, (QStringList{Q(t.plane), Q(t.grams), Q(t.position),
                                           t.position.empty() ? Q(t.angle) : QString()}));
            }

        // The request equals the one rotekar-calc reads for the same job.
        const std::optional<job::JobRequest> shown = steps.CurrentRequest();
        // An empty optional means that the page's texts make no request. The first problem then
        // becomes the failure message, and the test for an empty list keeps the index [0] valid.
        QVERIFY2(shown,
                 qPrintable(Q(steps.RequestProblems().empty() ? std::string()
                                                              : steps.RequestProblems()[0])));
        const job::JobRequest read = ReadLine(job.generalLine);
        CompareGeneral(*shown, read);

        // The polar plot shows every reading typed.
        int readings = 0;
        for (const auto& run : job.readings)
            readings += static_cast<int>(run.size());
        // A point stands for an amplitude and phase pair, not for a single text: three runs of
        // four readings give 12 points although 24 texts were typed.
        QCOMPARE(page.Plot()->PointCount(), readings);

        // F9: the correction shown is the one the job layer computes for the line read.
        CorrectionPage& correction = *steps.Correction();
        correction.resize(1200, 900);
        correction.show();
        QVERIFY(QTest::qWaitForWindowExposed(&correction));
        correction.activateWindow();
        // Window shortcuts in Qt answer only in the active window, so the correction page has to
        // take over from the runs page before F9 is sent.
        QVERIFY(QTest::qWaitForWindowActive(&correction));
        correction.setFocus();
        QTest::keyClick(&correction, Qt::Key_F9);
        QVERIFY2(correction.Run(), qPrintable(correction.Status()->text()));
        // The expected result is calculated from the request read from the line, not from the one
        // the page built, so page and job layer are compared along two separate routes.
        const job::JobRun expected = job::RunJob(read, ",");
        QVERIFY(expected.general && expected.general->status == advice::GeneralStatus::Results);
        // The page counts planes from 1, while the result vectors are indexed from 0.
        for (int k = 1; k <= static_cast<int>(job.setup.planes.size()); ++k) {
            const auto plane = static_cast<std::size_t>(k) - 1;
            // The expected text goes through the same template and number format, two decimals
            // with a comma, so the comparison is made on rounded figures. The drawing's mark
            // further down is compared with the unrounded angle.
            const QString line =
                Q(Fill(texts::CorrectionWeight,
                       {FormatNumber(expected.general->grams[plane], 2, ","),
                        FormatNumber(expected.general->angleDegrees[plane], 2, ",")}));
            QCOMPARE(correction.WeightText(k)->text(), line);
            QVERIFY(!correction.SpreadText(k)->text().isEmpty());
            // Checked before the next line dereferences it: the mark is optional.
            QVERIFY(correction.Drawing(k)->Marks().correctionDegrees.has_value());
            QCOMPARE(*correction.Drawing(k)->Marks().correctionDegrees,
                     expected.general->angleDegrees[plane]);
            QCOMPARE(correction.Drawing(k)->Marks().positions, read.settings.positions);
        }
        // A text typed after the calculation says the figures shown are old.
        QVERIFY(correction.Status()->text().isEmpty());
        // One more digit is enough to make the text differ from the one that was calculated.
        Replace(page.PhaseField(1, 0), job.readings[0][0].second + QStringLiteral("1"));
        QCOMPARE(correction.Status()->text(), Q(texts::CorrectionStale));
        // Puts the original phase back, so the page shows the example's own texts again in the
        // snapshot. The result of the earlier calculation is still held by the correction page
        // after both edits, and the comparison with the calculator below reads it.
        Replace(page.PhaseField(1, 0), job.readings[0][0].second);
        // A three-plane job with its trial weights at the mark is the calculator's job: the
        // calculator's masses, percent of the 20 g trial weight, are these grams.
        if (job.calculatorLine) {
            const job::JobRun calculator = job::RunJob(ReadLine(*job.calculatorLine), ",");
            for (std::size_t k = 0; k < 3; ++k) {
                // The calculator gives a percentage of the trial weight, so 50 percent of 20 g is
                // 50 * 20 / 100 = 10 g. The trial weight is taken from each plane's own setup.
                const double grams =
                    calculator.outcome.result.mass[k] * *job.setup.planes[k].trialGrams / 100.0;
                // The two results come from different calculations, so a tiny difference is
                // allowed: relative for the mass, about 2e-8 g on 20 g, and an absolute 1e-9
                // degrees for the angle. The angle is not wrapped, so both sides must give it
                // within the same turn.
                QVERIFY(std::abs(grams - correction.Run()->general->grams[k]) <= 1e-9 * grams);
                QVERIFY(std::abs(calculator.outcome.result.angle[k] -
                                 correction.Run()->general->angleDegrees[k]) <= 1e-9);
            }
        }
        // Pictures are saved only when the environment variable names a folder. The folder must
        // already exist, as saving a pixmap does not create one. The row's name in the file name
        // keeps the pictures of different rows apart.
        if (const QByteArray folder = qgetenv("ROTEKAR_STEPS_SNAPSHOTS"); !folder.isEmpty()) {
            QApplication::processEvents(); // the layouts asked for
            const QString tag = QString::fromLatin1(QTest::currentDataTag());
            page.grab().save(QString::fromLocal8Bit(folder) + "/runs-" + tag + ".png");
            correction.grab().save(QString::fromLocal8Bit(folder) + "/correction-" + tag + ".png");
        }
    }

    void reloadRestoresThePage_data() { AddExampleRows(); }
    void reloadRestoresThePage() {
        QFETCH(QString, example);
        const ExampleJob job = Example(example);
        RunsPage typedPage(job.setup);
        typedPage.show();
        TypeJob(typedPage, job);
        typedPage.AmplitudeField(2, 0)->setFocus();
        // A text that is no number is put in before the state is taken, so the reload has to carry
        // refused texts as well as good ones.
        Replace(typedPage.AmplitudeField(2, 0), QStringLiteral("1x")); // refused, and kept
        const TypedJob typed = typedPage.Typed();

        RunsPage restarted(job.setup);
        // The spies are attached before LoadTyped, so that a signal sent during the load would be
        // counted. A listener could not tell such a signal from fresh typing.
        QSignalSpy readings(&restarted, &RunsPage::readingTyped);
        QSignalSpy weights(&restarted, &RunsPage::weightTyped);
        restarted.LoadTyped(typed);
        QCOMPARE(readings.count(), 0); // loading is no typing
        QCOMPARE(weights.count(), 0);
        for (std::size_t r = 0; r < typed.runs.size(); ++r) {
            const int run = static_cast<int>(r) + 1;
            // The loops run over the counts in the loaded state, so the restarted page must by now
            // have as many runs and weight rows as were typed, not only those its setup gives.
            for (std::size_t i = 0; i < typed.runs[r].readings.size(); ++i) {
                const int reading = static_cast<int>(i);
                QCOMPARE(restarted.AmplitudeField(run, reading)->text(),
                         typedPage.AmplitudeField(run, reading)->text());
                QCOMPARE(restarted.PhaseField(run, reading)->text(),
                         typedPage.PhaseField(run, reading)->text());
            }
            for (std::size_t w = 0; w < typed.runs[r].weights.size(); ++w)
                for (FieldKind kind :
                     {FieldKind::Plane, FieldKind::Grams, FieldKind::Position, FieldKind::Angle})
                    QCOMPARE(restarted.WeightField(run, static_cast<int>(w), kind)->text(),
                             typedPage.WeightField(run, static_cast<int>(w), kind)->text());
            // The messages and judgements are not part of what is compared as typed text; the
            // restarted page has to work them out again from the loaded fields.
            QCOMPARE(restarted.Message(run)->text(), typedPage.Message(run)->text());
            // Run 1 is the reference, so it has no trial to judge.
            if (run > 1)
                QCOMPARE(restarted.Judgement(run)->text(), typedPage.Judgement(run)->text());
        }
        // Comparing the two pages alone would also pass if both had lost the refused text or its
        // message, so this line and the next check them against fixed expectations.
        QCOMPARE(restarted.AmplitudeField(2, 0)->text(), QStringLiteral("1x"));
        QVERIFY(!restarted.Message(2)->text().isEmpty());
        QCOMPARE(restarted.Plot()->PointCount(), typedPage.Plot()->PointCount());
    }

    // A reading is taken with the locale's comma or a point; anything else is refused with its
    // reason beside it, and stays as typed.
    void fieldTexts_data() {
        // The field kind travels as an int and is cast back in the test body, so the enum needs no
        // metatype for the data table.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        const int a = static_cast<int>(FieldKind::Amplitude);
        const int f = static_cast<int>(FieldKind::Phase);
        const int g = static_cast<int>(FieldKind::Grams);
        const int p = static_cast<int>(FieldKind::Plane);
        const int pos = static_cast<int>(FieldKind::Position);
        // The "4,1" is a sample number shown in the message, not an echo of what was typed, so the
        // same text serves for "4o" and for a lone comma.
        const QString notNumber = Q(Fill(texts::NotANumber, {"4,1"}));
        QTest::newRow("amplitude_comma") << a << "4,1" << true << QString();
        QTest::newRow("amplitude_point") << a << "4.1" << true << QString();
        QTest::newRow("amplitude_no_leading_digit") << a << ",5" << true << QString();
        QTest::newRow("amplitude_two_separators") << a << "4,1.2" << false << notNumber;
        QTest::newRow("amplitude_letter") << a << "4o" << false << notNumber;
        QTest::newRow("amplitude_negative") << a << "-1" << false << Q(texts::AmplitudeNegative);
        QTest::newRow("amplitude_separator_alone") << a << "," << false << notNumber;
        QTest::newRow("phase_point") << f << "212.5" << true << QString();
        // Ten turns are 3600 degrees, so 3601 lies just past the limit.
        QTest::newRow("phase_beyond_ten_turns") << f << "3601" << false << Q(texts::PhaseTooLarge);
        QTest::newRow("grams_zero") << g << "0" << false << Q(texts::GramsNotPositive);
        QTest::newRow("grams_comma") << g << "12,5" << true << QString();
        // The setup in the test body has two planes, so plane 3 is the first one outside, and the
        // message names 2 as the highest allowed.
        QTest::newRow("plane_beyond") << p << "3" << false << Q(Fill(texts::PlaneOutside, {"2"}));
        QTest::newRow("plane_fraction") << p << "1,5" << false << Q(texts::WholeNumberNeeded);
        // Twelve positions are numbered from 0 to 11: 12 is refused with 11 named as the last, and
        // the next row takes 11 itself.
        QTest::newRow("position_beyond")
            << pos << "12" << false << Q(Fill(texts::PositionOutside, {"11"}));
        QTest::newRow("position_on_the_rim") << pos << "11" << true << QString();
    }
    void fieldTexts() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        JobSetup setup;
        setup.planes = {{200, 12, 20.0}, {200, 12, 20.0}};
        setup.sensors = {"1", "2"};
        RunsPage page(setup);
        page.show();
        const auto k = static_cast<FieldKind>(kind);
        // Readings are addressed by run and reading, here the second reading of run 2. The other
        // kinds belong to a weight row, and run 2 is used because it is the first run to have one;
        // a new page already shows it.
        QLineEdit* field = k == FieldKind::Amplitude ? page.AmplitudeField(2, 1)
                           : k == FieldKind::Phase   ? page.PhaseField(2, 1)
                                                     : page.WeightField(2, 0, k);
        Replace(field, text);
        QCOMPARE(field->text(), text); // kept as typed, whatever it reads as
        if (accepted) {
            QVERIFY2(page.Message(2)->text().isEmpty(), qPrintable(page.Message(2)->text()));
        } else {
            // Looks for the reason inside the message, so the page may put other words around it.
            QVERIFY2(page.Message(2)->text().contains(message),
                     qPrintable(page.Message(2)->text()));
            // isHidden reports the widget's own flag, so this does not depend on whether the
            // window has reached the screen, as isVisible might.
            QVERIFY(!page.Message(2)->isHidden());
        }
    }

    // Each trial run is judged as soon as it is whole: a weak one says how heavy to make the
    // weight, by the advice's own rule.
    void trialJudgement_data() {
        QTest::addColumn<QString>("amplitude");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<bool>("weak");
        // A run is judged on its change as a vector from the reference, 4 at 30 degrees in the
        // test body. Going to 4,2 at 31 degrees is a change of about 0.21 and to 4.3 at 30 degrees
        // one of 0.3, while 6 at 80 degrees is a change of about 4.6.
        QTest::newRow("weak_trial_run") << "4,2"
                                        << "31" << true;
        QTest::newRow("weak_by_a_point") << "4.3"
                                         << "30" << true;
        QTest::newRow("strong_trial_run") << "6"
                                          << "80" << false;
    }
    void trialJudgement() {
        QFETCH(QString, amplitude);
        QFETCH(QString, phase);
        QFETCH(bool, weak);
        JobSetup setup;
        // The trial weight is not typed in this test: the page fills in the setup's 20 g for run
        // 2, and the expected text below is worked out from that figure.
        setup.planes = {{100, std::nullopt, 20.0}};
        setup.sensors = {"опора"};
        RunsPage page(setup);
        page.show();
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        // With one sensor, Enter leads from the amplitude of run 1 to its phase and then to the
        // amplitude of run 2, so the four texts below need no field named.
        page.AmplitudeField(1, 0)->setFocus();
        TypeHere(QStringLiteral("4"));
        QCOMPARE(page.Plot()->PointCount(), 0); // a reading without its phase is no point
        TypeHere(QStringLiteral("30"));
        QCOMPARE(page.Plot()->PointCount(), 1); // the plot follows the typing
        TypeHere(amplitude);
        // With the amplitude in but the phase still missing, the run is not whole, so it is
        // waiting and not yet judged.
        QCOMPARE(page.Judgement(2)->text(), Q(Fill(texts::TrialWaiting, {"2"})));
        TypeHere(phase);
        const QString words = page.Judgement(2)->text();
        if (!weak) {
            // Only the first 30 characters of the sentence are compared; what follows them is left
            // open.
            QVERIFY2(words.startsWith(Q(Fill(texts::TrialStrong, {"2"})).left(30)),
                     qPrintable(words));
            return;
        }
        // The factor from the advice library, the 20 g made that much heavier, in whole grams.
        advice::GeneralJob job;
        job.planes = 1;
        Eigen::VectorXcd v(1), t(1);
        v(0) = std::polar(4.0, 30.0 / DegreesPerRadian);
        // The amplitude and phase are read from the row's texts, and the phase is turned into
        // radians, as std::polar expects.
        t(0) = std::polar(testing::Number(amplitude), testing::Number(phase) / DegreesPerRadian);
        // The reference run has no weight; the trial run has 20 g at 0 degrees. Planes count from
        // 0 here, whereas the page's texts count them from 1.
        job.runs = {{v, {}}, {t, {{0, 20.0, 0.0}}}};
        advice::AdviceSettings settings;
        // The accuracy comes from default settings, and the page's setup leaves it at its defaults
        // too. Setting it on one side only would make the factors differ.
        const double error = advice::ReadingRelativeError(advice::CombinedAccuracy(settings));
        const std::optional<double> factor = advice::TrialEnlargement(job, 2, error);
        QVERIFY(factor && *factor > 1.0);
        // Rounds up to whole grams. The 1e-9 taken off first absorbs rounding noise: a product of
        // 30.0000000001 gives 30 and not 31, while 30.2 still gives 31.
        const QString grams = QString::number(std::ceil(20.0 * *factor - 1e-9));
        QCOMPARE(words, Q(Fill(texts::TrialWeakOne, {"2", grams.toStdString()})));
        QVERIFY(words.contains(QStringLiteral("пробный груз слаб: увеличьте до")));
        if (const QByteArray folder = qgetenv("ROTEKAR_STEPS_SNAPSHOTS"); !folder.isEmpty()) {
            // Done after all comparisons and only for the picture, to show a refused text beside
            // the judgement.
            Replace(page.WeightField(2, 0, FieldKind::Grams), QStringLiteral("2o"));
            QApplication::processEvents(); // the layouts asked for
            page.resize(1000, 600);
            page.grab().save(QString::fromLocal8Bit(folder) + "/runs-weak-" +
                             QString::fromLatin1(QTest::currentDataTag()) + ".png");
        }
    }

    // With the trial weights left on, a run is judged on the change since the run before it.
    void trialJudgementWeightsLeftOn_data() {
        QTest::addColumn<bool>("leftOn");
        QTest::addColumn<bool>("weak");
        // The same third run decides both rows. Against run 2, from 6 at 80 degrees to 6,1 at 81,
        // the change is only about 0.15, so the run is weak. Against the reference, 4 at 30
        // degrees, it is about 4.7, so the run is strong.
        QTest::newRow("left_on_against_run_2") << true << true;
        QTest::newRow("removed_against_the_reference") << false << false;
    }
    void trialJudgementWeightsLeftOn() {
        QFETCH(bool, leftOn);
        QFETCH(bool, weak);
        JobSetup setup;
        setup.planes = {{100, std::nullopt, 20.0}};
        setup.sensors = {"опора"};
        RunsPage page(setup);
        page.show();
        // A one-plane page opens with the reference and one trial run; this adds run 3, the one
        // being judged.
        page.AddTrialRun();
        // Takes the first check box found on the page. The next line proves that it is the one for
        // weights left on, so another box placed before it would fail there.
        page.findChild<QCheckBox*>()->setChecked(leftOn);
        QCOMPARE(page.Typed().weightsLeftOn, leftOn);
        const std::vector<std::pair<QString, QString>> runs{
            {"4", "30"}, {"6", "80"}, {"6,1", "81"}};
        for (std::size_t r = 0; r < runs.size(); ++r) {
            Replace(page.AmplitudeField(static_cast<int>(r) + 1, 0), runs[r].first);
            Replace(page.PhaseField(static_cast<int>(r) + 1, 0), runs[r].second);
        }
        const QString words = page.Judgement(3)->text();
        if (!weak) {
            QVERIFY2(words.contains(QStringLiteral("достаточен")), qPrintable(words));
            return;
        }
        advice::GeneralJob job;
        job.planes = 1;
        Eigen::VectorXcd before(1), after(1);
        before(0) = std::polar(6.0, 80.0 / DegreesPerRadian);
        after(0) = std::polar(6.1, 81.0 / DegreesPerRadian);
        // Run 2 of the page takes the place of the reference in this two-run job. That is why the
        // library is asked about run 2 below while the expected text names run 3.
        job.runs = {{before, {}}, {after, {{0, 20.0, 0.0}}}};
        const double error =
            advice::ReadingRelativeError(advice::CombinedAccuracy(advice::AdviceSettings{}));
        const std::optional<double> factor = advice::TrialEnlargement(job, 2, error);
        QVERIFY(factor);
        const QString grams = QString::number(std::ceil(20.0 * *factor - 1e-9));
        QCOMPARE(words, Q(Fill(texts::TrialWeakOne, {"3", grams.toStdString()})));
    }

    // The drawing and the words follow the instrument's phase sense and the rotation, as the
    // report draws them.
    void drawingFollowsConvention_data() {
        QTest::addColumn<bool>("lead");
        QTest::addColumn<int>("rotation"); // 0 none, 1 clockwise, 2 counterclockwise
        QTest::newRow("lag_rotation_not_given") << false << 0;
        QTest::newRow("lag_clockwise") << false << 1;
        QTest::newRow("lead_clockwise") << true << 1;
        QTest::newRow("lead_counterclockwise") << true << 2;
    }
    void drawingFollowsConvention() {
        QFETCH(bool, lead);
        QFETCH(int, rotation);
        ExampleJob job = Example(QStringLiteral("one-plane.jsonl"));
        job.setup.phaseSense = lead ? job::PhaseSense::Lead : job::PhaseSense::Lag;
        if (rotation > 0)
            job.setup.rotation =
                rotation == 1 ? job::Rotation::Clockwise : job::Rotation::Counterclockwise;
        // The steps are built from the changed setup, so the phase sense and rotation must be set
        // before this line.
        JobSteps steps(job.setup);
        TypeJob(*steps.Runs(), job);
        // Calls the calculation directly, so the correction page needs neither to be shown nor to
        // hold the focus here.
        steps.Correction()->Calculate();
        QVERIFY(steps.Correction()->Run());
        const report::RotorDrawing expected =
            report::RotorDrawingFor(job.setup.phaseSense, job.setup.rotation);
        const report::RotorDrawing shown = steps.Correction()->Drawing(1)->Marks().drawing;
        QCOMPARE(shown.rotation, expected.rotation);
        QCOMPARE(shown.angles, expected.angles);
        const QString convention = Q(lead ? texts::AngleConventionLead : texts::AngleConventionLag);
        bool stated = false;
        // The label is looked for among all labels by its exact text. The outcome is gathered
        // first and verified once after the loop, since no single label has to match.
        for (const QLabel* label : steps.Correction()->findChildren<QLabel*>())
            stated = stated || label->text() == convention;
        QVERIFY(stated);
        const std::optional<job::JobRequest> request = steps.CurrentRequest();
        QVERIFY(request);
        // The request must carry the setup's orientation as well, or the job layer and the drawing
        // could follow different conventions.
        QCOMPARE(request->orientation.phaseSense, job.setup.phaseSense);
        QCOMPARE(request->orientation.rotation, job.setup.rotation);
    }

    // Trial runs come and go by keys; the texts of the others stay.
    void trialRunsByKeys() {
        const ExampleJob job = Example(QStringLiteral("two-plane.jsonl"));
        RunsPage page(job.setup);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        TypeJob(page, job);
        // Attached after TypeJob, so the count below starts with Ctrl+N.
        QSignalSpy changed(&page, &RunsPage::runsChanged);
        page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        page.AmplitudeField(3, 0)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(page.Typed().runs.size(), std::size_t{4});
        QCOMPARE(changed.count(), 1);
        // The new run carries the next plane's suggested weight, and takes the focus.
        QCOMPARE(page.WeightField(4, 0, FieldKind::Plane)->text(), QStringLiteral("1"));
        QCOMPARE(page.WeightField(4, 0, FieldKind::Grams)->text(), QStringLiteral("20"));
        QCOMPARE(QApplication::focusWidget(), page.AmplitudeField(4, 0));
        // A second weight on the new run, and off again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(page.Typed().runs[3].weights.size(), std::size_t{2});
        QCOMPARE(page.WeightField(4, 1, FieldKind::Plane)->text(), QStringLiteral("2"));
        // The plane of the added weight is already filled in, so the focus goes straight to its
        // grams.
        QCOMPARE(QApplication::focusWidget(), page.WeightField(4, 1, FieldKind::Grams));
        // The focus is in the very row being removed. The next key is sent to whatever holds the
        // focus afterwards, so the page has to move it to a field that remains.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(page.Typed().runs[3].weights.size(), std::size_t{1});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(page.Typed().runs[3].weights.size(), std::size_t{1}); // one stays
        // Removes run 4. The checks that follow read the texts of runs 3 and 2, which must be
        // those typed at the start.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(page.Typed().runs.size(), std::size_t{3});
        QCOMPARE(page.AmplitudeField(3, 0)->text(), job.readings[2][0].first);
        QCOMPARE(page.PhaseField(2, 3)->text(), job.readings[1][3].second);
    }

    // A calculation that cannot be made says why, and touches nothing typed.
    void refusedCalculation_data() {
        QTest::addColumn<int>("mistake");
        QTest::addColumn<QString>("reason");
        // A two-plane job needs two trial runs; with the last one removed only one is left, hence
        // "1" and "2" in the message.
        QTest::newRow("too_few_trial_runs") << 0 << Q(Fill(texts::TooFewTrialRuns, {"1", "2"}));
        QTest::newRow("weights_do_not_span_the_planes") << 1 << Q(texts::WeightsDoNotSpan);
        // The expected words follow from the fields changed in the test body. With four sensors,
        // PhaseField(2, 1) is run 2 at the second sensor, and AmplitudeField(1, 2) in the next row
        // is run 1 at the third.
        QTest::newRow("reading_missing")
            << 2 << Q(Fill(texts::ReadingMissing, {"пуск 2", "«1 гор.»", "фаза"}));
        QTest::newRow("reading_refused")
            << 3
            << Q(Fill(texts::ReadingRefused,
                      {"пуск 1", "«2 верт.»", "амплитуда", Fill(texts::NotANumber, {"4,1"})}));
    }
    void refusedCalculation() {
        QFETCH(int, mistake);
        QFETCH(QString, reason);
        const ExampleJob job = Example(QStringLiteral("two-plane.jsonl"));
        JobSteps steps(job.setup);
        RunsPage& page = *steps.Runs();
        page.show();
        TypeJob(page, job);
        switch (mistake) {
        case 0:
            page.RemoveTrialRun();
            break;
        case 1:
            // Puts the weight of run 3 into plane 1, so no trial run tells anything about plane 2
            // and the influence of that plane cannot be found.
            Replace(page.WeightField(3, 0, FieldKind::Plane), QStringLiteral("1"));
            break;
        case 2:
            Replace(page.PhaseField(2, 1), QString());
            break;
        default:
            // The second comma makes the text no number, though "6,2" alone would be one.
            Replace(page.AmplitudeField(1, 2), QStringLiteral("6,2,"));
            break;
        }
        // Taken after the mistake has been made and before F9, so that the comparison at the end
        // shows only what the refused calculation and judgement did.
        const TypedJob before = page.Typed();
        CorrectionPage& correction = *steps.Correction();
        correction.show();
        correction.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&correction));
        correction.setFocus();
        QTest::keyClick(&correction, Qt::Key_F9);
        QVERIFY(!correction.Run());
        QVERIFY2(correction.Status()->text().contains(reason),
                 qPrintable(correction.Status()->text()));
        QVERIFY(correction.Status()->text().contains(Q(texts::KeptNote)));
        if (const QByteArray folder = qgetenv("ROTEKAR_STEPS_SNAPSHOTS"); !folder.isEmpty()) {
            correction.resize(1000, 500);
            QApplication::processEvents(); // the layouts asked for
            correction.grab().save(QString::fromLocal8Bit(folder) + "/refused-" +
                                   QString::fromLatin1(QTest::currentDataTag()) + ".png");
        }
        // The check run is refused for the same reason.
        CheckPage& check = *steps.Check();
        check.show();
        // All four readings of the check run are filled with valid figures, so that the refusal
        // can come only from the mistake in the runs.
        for (int i = 0; i < 4; ++i) {
            Replace(check.AmplitudeField(i), QStringLiteral("1"));
            Replace(check.PhaseField(i), QStringLiteral("0"));
        }
        check.Judge();
        QVERIFY(!check.Run());
        QVERIFY2(check.Conclusion()->text().contains(reason),
                 qPrintable(check.Conclusion()->text()));
        // Everything typed is as it was.
        const TypedJob after = page.Typed();
        QCOMPARE(after.runs.size(), before.runs.size());
        for (std::size_t r = 0; r < after.runs.size(); ++r)
            for (std::size_t i = 0; i < after.runs[r].readings.size(); ++i) {
                QCOMPARE(after.runs[r].readings[i].amplitude, before.runs[r].readings[i].amplitude);
                QCOMPARE(after.runs[r].readings[i].phase, before.runs[r].readings[i].phase);
            }
    }

    // The check run typed by keys and judged by F9: the conclusion, the residual per plane and
    // the pieces are the job layer's for the same line.
    void checkRunJudged_data() {
        QTest::addColumn<QString>("example");
        QTest::newRow("three_planes_docs_job") << QStringLiteral("job.json");
        QTest::newRow("three_planes_manual_example") << QStringLiteral("manual-example.json");
        QTest::newRow("one_plane_with_check") << QStringLiteral("one-plane-check.jsonl");
    }
    void checkRunJudged() {
        QFETCH(QString, example);
        const ExampleJob job = Example(example);
        // Without a check run the loops below would compare nothing and still pass.
        QVERIFY(!job.checkRun.empty());
        JobSteps steps(job.setup);
        steps.Runs()->show();
        TypeJob(*steps.Runs(), job);
        CheckPage& check = *steps.Check();
        check.resize(1200, 900);
        check.show();
        QVERIFY(QTest::qWaitForWindowExposed(&check));
        check.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&check));
        std::map<std::pair<int, int>, std::pair<QString, QString>> heard;
        connect(&check, &CheckPage::checkReadingTyped,
                [&](int sensor, int speed, const QString& a, const QString& f) {
                    heard[{sensor, speed}] = {a, f};
                });
        // As on the runs page, one field is named and Enter does the rest, the amplitude before
        // the phase.
        check.AmplitudeField(0)->setFocus();
        for (const auto& [amplitude, phase] : job.checkRun) {
            TypeHere(amplitude);
            TypeHere(phase);
        }
        const int sensors = static_cast<int>(job.setup.sensors.size());
        for (std::size_t i = 0; i < job.checkRun.size(); ++i) {
            const auto key =
                std::pair{static_cast<int>(i) % sensors, static_cast<int>(i) / sensors};
            QCOMPARE(heard[key].first, job.checkRun[i].first);
            QCOMPARE(heard[key].second, job.checkRun[i].second);
        }
        // This line holds the same job with its check run, so reading it gives both the request to
        // compare with and the input for the expected judgement.
        const job::JobRequest read = ReadLine(job.generalCheckLine);
        const std::optional<job::JobRequest> shown = steps.CurrentRequest();
        QVERIFY(shown);
        CompareGeneral(*shown, read);
        // CompareGeneral has only established that both sides agree on having a check run and a
        // rotor, so the contents are compared here.
        QVERIFY(Same(*shown->general->checkRun, *read.general->checkRun));
        QCOMPARE(shown->general->rotor->radiusMm, read.general->rotor->radiusMm);
        QCOMPARE(shown->general->rotor->massKg, read.general->rotor->massKg);

        // F9 goes to whichever field has the focus after the last Enter, as it would when the
        // technician has just finished typing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        QVERIFY2(check.Run(), qPrintable(check.Conclusion()->text()));
        const job::JobRun expected = job::RunJob(read, ",");
        QVERIFY(expected.generalCheck && expected.generalCheck->tolerance);
        // Ties each next step to the sentence the page shows for it. A step that is not listed
        // makes at() throw, so a new step has to be added here as well.
        const std::map<advice::NextStep, std::string_view> words{
            {advice::NextStep::Finished, texts::ConclusionFinished},
            {advice::NextStep::Trim, texts::ConclusionTrim},
            {advice::NextStep::CorrectPlacement, texts::ConclusionWeightsMissing},
            {advice::NextStep::RepeatCheckRun, texts::ConclusionRepeat},
            {advice::NextStep::CheckReference, texts::ConclusionReference}};
        QCOMPARE(check.Conclusion()->text(), Q(words.at(expected.generalCheck->nextStep)));
        QVERIFY(check.Conclusion()->text().startsWith(QStringLiteral("Заключение: ")));
        for (std::size_t k = 0; k < job.setup.planes.size(); ++k) {
            const advice::PlaneTolerance& t = expected.generalCheck->tolerance->planes[k];
            const int plane = static_cast<int>(k) + 1;
            // Only the part of the expected text before its first "(" is compared, and only as the
            // beginning of the page's text, so what stands in the brackets or after them is left
            // open.
            QVERIFY2(check.ResidualText(plane)->text().startsWith(
                         Q(Fill(texts::PlaneResidual, {FormatNumber(t.residualGmm, 0, ","),
                                                       FormatNumber(t.residualLowGmm, 0, ",")}))
                             .section(QChar(u'('), 0, 0)),
                     qPrintable(check.ResidualText(plane)->text()));
            // The advised pieces are kept; a trim adds only when it is the next step.
            QVERIFY(check.PiecesText(plane)->text().contains(Q(texts::KeepPieces).left(8)));
            if (expected.generalCheck->nextStep != advice::NextStep::Trim)
                QVERIFY(check.PiecesText(plane)->text().contains(Q(texts::NothingToAdd)));
        }
        QApplication::processEvents(); // the layouts asked for
        // A restart shows the check run's texts too.
        JobSteps restarted(job.setup);
        // The saved state is handed to a second set of steps in which nothing is typed, so the
        // texts compared below can only have come from the load.
        restarted.LoadTyped(steps.Typed());
        for (std::size_t i = 0; i < job.checkRun.size(); ++i) {
            QCOMPARE(restarted.Check()->AmplitudeField(static_cast<int>(i))->text(),
                     job.checkRun[i].first);
            QCOMPARE(restarted.Check()->PhaseField(static_cast<int>(i))->text(),
                     job.checkRun[i].second);
        }
        // The loaded texts alone must again make a whole request, with no field touched first.
        QVERIFY(restarted.CurrentRequest());
        if (const QByteArray folder = qgetenv("ROTEKAR_STEPS_SNAPSHOTS"); !folder.isEmpty())
            check.grab().save(QString::fromLocal8Bit(folder) + "/check-" +
                              QString::fromLatin1(QTest::currentDataTag()) + ".png");
    }

    // Every control a technician or a screen reader reaches has a name.
    void everyControlIsNamed() {
        const ExampleJob job = Example(QStringLiteral("job.json"));
        JobSteps steps(job.setup);
        steps.Runs()->show();
        TypeJob(*steps.Runs(), job);
        steps.Correction()->show();
        // The correction page is examined with a result on it, the state in which the technician
        // reads the drawings.
        steps.Correction()->Calculate();
        for (QWidget* page :
             {static_cast<QWidget*>(steps.Runs()), static_cast<QWidget*>(steps.Correction())}) {
            // The search goes through all levels below the page, so controls nested in other
            // widgets are found too. Only input fields, buttons, the plot and the rotor drawing
            // have to carry a name; on failure the message gives the class of the widget without
            // one.
            for (QWidget* w : page->findChildren<QWidget*>()) {
                if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                    qobject_cast<RunsPlot*>(w) || qobject_cast<RotorView*>(w))
                    QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
            }
        }
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc file has to be included
// after the class because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(RunsPageTest)
#include "tst_runs_page.moc"
