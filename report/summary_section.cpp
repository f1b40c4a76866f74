#include "summary_section.h"

#include <algorithm>

#include <QPainter>

#include "conclusion_content.h"
#include "conclusion_texts.h"
#include "drawn_text.h"
#include "general_texts.h"
#include "io/input_limits.h"
#include "io/text_excerpt.h"
#include "qt_text.h"
#include "report_figures.h"
#include "report_fonts.h"
#include "report_texts.h"
#include "text_table.h"
#include "texts.h"
#include "texts/advice_texts.h"
#include "texts/line_pattern.h"

namespace rotekar::report {

namespace {

constexpr double BodyPoints = 9.0;
constexpr double HeadingPoints = 11.5;
constexpr double ConclusionPoints = 11.0;
constexpr double SectionGap = 14.0;
// A reading typed longer than this is shown cut with "…", as rotekar-calc quotes texts back.
constexpr std::size_t ReadingTextLimit = cli::ExcerptLimit;
static_assert(JobCaptions.size() == job::JobDetailsMembers.size());

// A reading as typed, on one line of its cell.
QString ReadingText(const std::string& typed) {
    return Q(cli::Excerpt(OneLineText(typed), ReadingTextLimit));
}

void Heading(PageFlow& flow, std::string_view text, double following) {
    const QFont font = ReportFont(HeadingPoints, true);
    const double height = LineHeight(flow.Painter(), font) + 4;
    // A heading never stands alone at the foot of a page.
    flow.Reserve(height + following);
    LineText(flow.Painter(), font, Q(text), QRectF(ContentLeft, flow.Y(), ContentWidth, height));
    flow.Advance(height + 2);
}

// A table taller than a page goes on in parts, each a page's worth of rows under the
// captions again; one that fits a page is kept whole.
void Table(PageFlow& flow, const TextTable& table) {
    const QFont font = ReportFont(BodyPoints);
    QPainter& painter = flow.Painter();
    const double height = TableHeight(painter, font, table);
    const std::size_t first = table.headerRow ? 1 : 0;
    if (height <= ContentBottom - ContentTop || table.rows.size() <= first + 1) {
        flow.Reserve(height);
        flow.Advance(PaintTable(painter, font, table, ContentLeft, flow.Y()));
        return;
    }
    std::size_t next = first;
    while (next < table.rows.size()) {
        TextTable part{table.widths, {}, table.headerRow};
        if (table.headerRow)
            part.rows.push_back(table.rows.front());
        const double room = ContentBottom - flow.Y();
        // At least one row a part, so that a row taller than a page still ends the loop.
        part.rows.push_back(table.rows[next++]);
        while (next < table.rows.size()) {
            part.rows.push_back(table.rows[next]);
            if (TableHeight(painter, font, part) > room) {
                part.rows.pop_back();
                break;
            }
            ++next;
        }
        if (TableHeight(painter, font, part) > room && flow.Y() > ContentTop) {
            // Not even one row fits below: the part starts on the next page.
            next -= part.rows.size() - first;
            flow.NextPage();
            continue;
        }
        flow.Advance(PaintTable(painter, font, part, ContentLeft, flow.Y()));
        if (next < table.rows.size())
            flow.NextPage();
    }
}

void Paragraph(PageFlow& flow, std::string_view text, double points = BodyPoints) {
    const QFont font = ReportFont(points);
    const double height =
        FlowText(flow.Painter(), font, Q(text), ContentLeft, 0, ContentWidth, false);
    flow.Reserve(height);
    FlowText(flow.Painter(), font, Q(text), ContentLeft, flow.Y(), ContentWidth);
    flow.Advance(height);
}

// A heading kept with its table, and the note in small print under it.
void TableSection(PageFlow& flow, std::string_view heading, const TextTable& table,
                  std::string_view note) {
    // A heading is kept with its table, or with as much of it as a page holds.
    Heading(flow, heading,
            std::min(TableHeight(flow.Painter(), ReportFont(BodyPoints), table),
                     (ContentBottom - ContentTop) / 3));
    Table(flow, table);
    flow.Advance(3);
    Paragraph(flow, note, 8);
}

// The notes, line by line as typed, and under them what was left out when they are longer
// than the report prints.
void Notes(PageFlow& flow, const std::string& notes) {
    const std::string lines = MultiLineText(notes);
    flow.Paragraph(ReportFont(BodyPoints), QLines(cli::Excerpt(lines, NotesLimit)));
    if (lines.size() > NotesLimit) {
        flow.Advance(2);
        Paragraph(flow,
                  Q(NotesCutText)
                      .arg(QString::number(NotesLimit), QString::number(lines.size()))
                      .toStdString(),
                  8);
    }
}

// Rows of plain text as a ruled table: the first row its captions when `header`.
TextTable FactTable(const FactRows& rows, std::vector<double> widths, bool header) {
    TextTable table{std::move(widths), {}, header};
    for (const auto& row : rows) {
        std::vector<QString> cells;
        for (const std::string& cell : row)
            cells.push_back(Q(cell));
        table.rows.push_back(cells);
    }
    return table;
}

void BoldParagraph(PageFlow& flow, std::string_view text) {
    const QFont font = ReportFont(ConclusionPoints, true);
    const double height =
        FlowText(flow.Painter(), font, Q(text), ContentLeft, 0, ContentWidth, false);
    flow.Reserve(height);
    FlowText(flow.Painter(), font, Q(text), ContentLeft, flow.Y(), ContentWidth);
    flow.Advance(height + 3);
}

// What the job came to, first on the page, before any figure: within tolerance or not, by
// which standard, the vibration before and after, and the one next step.
void ConclusionPart(PageFlow& flow, const ReportContent& content) {
    const Conclusion conclusion = BuildConclusion(content);
    Heading(flow, ConclusionHeading, 60);
    BoldParagraph(flow, conclusion.verdict);
    if (!conclusion.permissible.empty())
        Paragraph(flow, conclusion.permissible);
    if (!conclusion.rows.empty()) {
        flow.Advance(4);
        FactRows rows{conclusion.header};
        rows.insert(rows.end(), conclusion.rows.begin(), conclusion.rows.end());
        const double rest = (ContentWidth - 110.0) / 3;
        Table(flow, FactTable(rows, {110.0, rest, rest, rest}, true));
        flow.Advance(4);
    }
    BoldParagraph(flow, conclusion.nextStep);
    for (const std::string& line : conclusion.trimLines)
        Paragraph(flow, line, ConclusionPoints);
    if (!conclusion.trimLines.empty())
        Paragraph(flow, TrimPieceNote, 8);
    flow.Advance(6);
}

void JobPart(PageFlow& flow, const ReportContent& content, const QString& version) {
    const QFont title = ReportFont(16, true);
    flow.Advance(FlowText(flow.Painter(), title, Q(ReportTitleText(content)), ContentLeft, flow.Y(),
                          ContentWidth) +
                 2);
    Paragraph(flow, Q(ProgramLine).arg(version).toStdString(), 8.5);
    flow.Advance(6);
    ConclusionPart(flow, content);

    // The notes flow below the table, over pages if need be, up to their bound. The other
    // members are names and dates; one beyond a few lines is cut, as rotekar-calc cuts a text
    // it quotes back. Each keeps the lines it was typed in.
    TextTable table{{130.0, ContentWidth - 130.0}, {}, false};
    for (std::size_t i = 0; i < job::JobDetailsMembers.size(); ++i) {
        const auto text = job::JobDetailsMembers[i].text;
        const std::string& value = content.job.*text;
        const std::string shown =
            cli::Excerpt(MultiLineText(value, JobMemberLineLimit), JobMemberLimit);
        // The unit is shown with the rotor's facts.
        if (!shown.empty() && text != &job::JobDetails::notes &&
            text != &job::JobDetails::vibrationUnit)
            table.rows.push_back({Q(JobCaptions[i]), QLines(shown)});
    }
    if (!table.rows.empty())
        Table(flow, table);
    if (!MultiLineText(content.job.notes).empty()) {
        flow.Advance(4);
        Paragraph(flow, std::string(JobCaptions[JobCaptions.size() - 1]) + ":", 8.5);
        Notes(flow, content.job.notes);
    }
}

// The rotor's data and U_per with its figures, so that the tolerance can be checked by hand.
void RotorPart(PageFlow& flow, const ReportContent& content) {
    const TextTable table = FactTable(RotorFacts(content), {130.0, ContentWidth - 130.0}, false);
    Heading(flow, RotorHeading, TableHeight(flow.Painter(), ReportFont(BodyPoints), table));
    Table(flow, table);
}

// The trial weights as data: a stored table's job had none.
void TrialPart(PageFlow& flow, const ReportContent& content) {
    FactRows rows{{std::string(TrialPlaneColumn), std::string(TrialMassColumn),
                   std::string(TrialPlaceColumn), std::string(TrialRadiusColumn)}};
    const FactRows trial = TrialWeightRows(content);
    rows.insert(rows.end(), trial.begin(), trial.end());
    const TextTable table = FactTable(rows, {70.0, 110.0, ContentWidth - 270.0, 90.0}, true);
    Heading(flow, TrialHeading, TableHeight(flow.Painter(), ReportFont(BodyPoints), table));
    Table(flow, table);
}

// The weights that stay on the rotor (or were on it for the check run), piece by piece.
void LeftPart(PageFlow& flow, const ReportContent& content) {
    FactRows rows{{std::string(TrialPlaneColumn), std::string(LeftPositionColumn),
                   std::string(LeftMassColumn), std::string(TrialRadiusColumn)}};
    const FactRows left = WeightsLeftRows(content);
    rows.insert(rows.end(), left.begin(), left.end());
    if (left.empty())
        rows.push_back({"", std::string(NoPiecesText), "", ""});
    const TextTable table = FactTable(rows, {70.0, ContentWidth - 270.0, 110.0, 90.0}, true);
    const bool atCheck = HasCheckRun(content) && !WeightsFinal(content);
    if (content.stored)
        TableSection(flow, StoredLeftHeading, table, StoredLeftNote);
    else
        TableSection(flow, atCheck ? LeftAtCheckHeading : LeftHeading, table,
                     content.general ? GeneralLeftNote : LeftNote);
}

// Lines for the technician's and the customer's names, signatures and dates.
void SignPart(PageFlow& flow) {
    const QFont font = ReportFont(BodyPoints);
    const QFont bold = ReportFont(BodyPoints, true);
    QPainter& painter = flow.Painter();
    const double line = LineHeight(painter, font);
    Heading(flow, SignHeading, 2 * (3 * line + 14));
    for (const std::string_view role : SignRoles) {
        flow.Reserve(3 * line + 14);
        LineText(painter, bold, Q(role), QRectF(ContentLeft, flow.Y(), ContentWidth, line));
        flow.Advance(2 * line + 4);
        painter.setPen(QPen(Qt::black, 0.5));
        // A line each for the name, the signature and the date, its caption under it.
        constexpr std::array<std::pair<double, double>, 3> Fields{
            {{0.0, 0.45}, {0.5, 0.75}, {0.8, 1.0}}};
        for (std::size_t i = 0; i < Fields.size(); ++i) {
            const double from = ContentLeft + Fields[i].first * ContentWidth;
            const double to = ContentLeft + Fields[i].second * ContentWidth;
            painter.drawLine(QPointF(from, flow.Y()), QPointF(to, flow.Y()));
            LineText(painter, ReportFont(7), Q(SignFields[i]),
                     QRectF(from, flow.Y() + 1, to - from, line));
        }
        flow.Advance(line + 8);
    }
}

void ReadingsPart(PageFlow& flow, const ReportContent& content) {
    TextTable table;
    const double first = 38.0;
    const double trial = 72.0;
    table.widths = {first, trial};
    std::vector<QString> header{Q(RunColumn), Q(TrialColumn)};
    for (int plane = 1; plane <= PlaneCount; ++plane) {
        for (const ReadingKind kind : {ReadingKind::Amplitude, ReadingKind::Phase}) {
            table.widths.push_back((ContentWidth - first - trial) / (2 * PlaneCount));
            header.push_back(Q(ReadingColumn)
                                 .arg(Q(ReadingShortName(kind, plane)),
                                      kind == ReadingKind::Amplitude ? Q(VibrationUnit(content.job))
                                                                     : Q(DegreeSign)));
        }
    }
    table.rows.push_back(header);
    if (content.stored) {
        std::vector<QString> row{QString::number(1), Q(NoTrialText)};
        for (const std::string& text : content.stored->runOne)
            row.push_back(ReadingText(text));
        table.rows.push_back(row);
    }
    for (int run = 1; run <= RunCount && !content.stored; ++run) {
        std::vector<QString> row{QString::number(run),
                                 run == 1 ? Q(NoTrialText)
                                          : Q(PlaneWord) + " " + QString::number(run - 1)};
        for (int plane = 1; plane <= PlaneCount; ++plane) {
            for (const ReadingKind kind : {ReadingKind::Amplitude, ReadingKind::Phase})
                row.push_back(ReadingText(content.readings[ReadingIndex(kind, plane, run)]));
        }
        table.rows.push_back(row);
    }
    std::string note(ReadingsNote);
    if (content.stored)
        note += " " + std::string(StoredReadingsNote);
    if (content.check) {
        std::vector<QString> row{Q(CheckRunRow), Q(CheckRunWeights)};
        for (const std::string& text : content.check->typed)
            row.push_back(ReadingText(text));
        table.rows.push_back(row);
        note += " " + std::string(CheckRunNote);
    }
    TableSection(flow, ReadingsHeading, table, note);
}

// The stored table a trim request brings, as rotekar-calc reads it: per sensor and plane.
void StoredTablePart(PageFlow& flow, const ReportContent& content) {
    const StoredTableReadings& stored = *content.stored;
    const std::string& symbol = content.decimalSymbol;
    const QString unit = stored.perGram ? Q(cli::GramUnit) : Q(PercentOfTrialUnit);
    TextTable table;
    table.widths = {70.0};
    std::vector<QString> header{Q(SensorColumn)};
    for (int k = 1; k <= PlaneCount; ++k) {
        table.widths.push_back((ContentWidth - 70.0) / PlaneCount);
        header.push_back(Q(WeightInPlaneColumn).arg(k));
    }
    table.rows.push_back(header);
    for (int d = 0; d < PlaneCount; ++d) {
        std::vector<QString> row{Q(PlaneWord) + " " + QString::number(d + 1)};
        for (int k = 0; k < PlaneCount; ++k)
            row.push_back(Q(InfluenceValue)
                              .arg(Q(AmplitudeText(stored.table.amplitude[d][k], symbol)), unit,
                                   Q(FigureText(stored.table.phaseDegrees[d][k], symbol))));
        table.rows.push_back(row);
    }
    std::vector<QString> trial{Q(StoredTrialRow)};
    for (const double mass : stored.table.trialMass)
        trial.push_back(Q(MassText(mass, stored.perGram, symbol)));
    table.rows.push_back(trial);
    TableSection(flow, StoredTableHeading, table, StoredTableNote);
}

void ResultsPart(PageFlow& flow, const ReportContent& content) {
    const bool grams = content.advice && content.advice->settings.trialGrams.has_value();
    TextTable table;
    table.widths = {58, 62, 62, 62, ContentWidth - 244};
    table.rows.push_back({Q(PlaneColumn), Q(ResultCaptions[0]).replace("1", ""),
                          Q(ResultCaptions[PlaneCount]).replace("1", ""), Q(GramsColumn),
                          Q(FittedColumn)});
    for (int p = 0; p < PlaneCount; ++p) {
        std::vector<QString> row{QString::number(p + 1), Q(content.outcome.texts[p]),
                                 Q(content.outcome.texts[PlaneCount + p])};
        const auto& weights = content.advice ? content.advice->weights : std::nullopt;
        if (weights && (*weights)[p].grams)
            row.push_back(Q(MassText(*(*weights)[p].grams, true, content.decimalSymbol)));
        else
            row.push_back(Q(NoDataText));
        row.push_back(weights ? Q(PiecesText((*weights)[p], grams, content.decimalSymbol))
                              : Q(NoDataText));
        table.rows.push_back(row);
    }
    TableSection(flow, content.stored ? StoredResultsHeading : ResultsHeading, table, AngleRule);
}

// Lines as rotekar-calc words them: the first cell of each line as the caption, the others
// after it, a line of one cell across the whole width. Whatever lines the advice writes
// appear here without a change.
void CaptionedLines(PageFlow& flow, std::string_view heading,
                    const std::vector<std::string>& lines) {
    if (lines.empty())
        return;
    const QFont font = ReportFont(8);
    const QFont captionFont = ReportFont(8, true);
    constexpr double CaptionWidth = 150.0;
    constexpr double RowGap = 2.5;
    QPainter& painter = flow.Painter();
    Heading(flow, heading, LineHeight(painter, font) * 3);
    for (const std::string& line : lines) {
        const QStringList cells = Q(line).split('\t');
        const QString rest = cells.mid(1).join(QStringLiteral("; "));
        // A caption too wide for its column gets a line of its own, the figures below it,
        // so that a caption broken over lines never interleaves with them.
        const bool own =
            cells.size() == 1 || TextWidth(painter, captionFont, cells.front()) > CaptionWidth - 6;
        const double captionHeight =
            own ? FlowText(painter, captionFont, cells.front(), 0, 0, ContentWidth, false) : 0.0;
        const double restHeight = cells.size() > 1 ? FlowText(painter, font, rest, 0, 0,
                                                              ContentWidth - CaptionWidth, false)
                                                   : 0.0;
        const double height = own ? captionHeight + restHeight
                                  : std::max(LineHeight(painter, captionFont), restHeight);
        flow.Reserve(height + RowGap);
        FlowText(painter, captionFont, cells.front(), ContentLeft, flow.Y(),
                 own ? ContentWidth : CaptionWidth - 6);
        if (cells.size() > 1)
            FlowText(painter, font, rest, ContentLeft + CaptionWidth, flow.Y() + captionHeight,
                     ContentWidth - CaptionWidth);
        flow.Advance(height + RowGap);
    }
}

// Which weights the check run is judged with: the pieces the request lists, else the
// advised ones.
std::string WeightsOnRotorLine(const ReportContent& content) {
    std::string line(WeightsOnRotorCaption);
    if (content.check->fitted) {
        for (const job::FittedPiece& piece : *content.check->fitted)
            line += "\t" + std::string(PlaneWord) + " " + std::to_string(piece.plane) + ": " +
                    MassText(piece.grams, true, content.decimalSymbol) + ", " +
                    DegreesText(piece.angleDegrees, content.decimalSymbol);
    } else {
        line += "\t" + std::string(content.advice && content.advice->weights ? AdvisedOnRotorText
                                                                             : ExactOnRotorText);
    }
    return line;
}

// The check run's section of rotekar-calc, after the line that says which weights it
// assumes; the messages of refused texts stand in its place.
void CheckPart(PageFlow& flow, const ReportContent& content) {
    if (!content.check)
        return;
    std::vector<std::string> lines{WeightsOnRotorLine(content)};
    lines.insert(lines.end(), content.check->lines.begin(), content.check->lines.end());
    CaptionedLines(flow, CheckHeading, lines);
    if (content.check->measured) {
        flow.Advance(1);
        Paragraph(flow, CheckNote, 8);
    }
}

// A job of any size: its tables of rows of text, each headed and noted.
TextTable GeneralTable(const GeneralRows& rows, std::vector<double> widths) {
    return FactTable(rows, std::move(widths), true);
}

// The first column for the point of measurement, the others sharing the rest.
std::vector<double> PointWidths(std::size_t columns, double first = 110.0) {
    std::vector<double> widths{first};
    for (std::size_t c = 1; c < columns; ++c)
        widths.push_back((ContentWidth - first) / static_cast<double>(columns - 1));
    return widths;
}

void GeneralReadingsPart(PageFlow& flow, const ReportContent& content) {
    const GeneralReportContent& general = *content.general;
    const std::vector<GeneralRows> tables =
        GeneralReadingTables(general, VibrationUnit(content.job), content.decimalSymbol);
    std::string note(GeneralReadingsNote);
    if (general.request.job.slowRoll)
        note += " " + std::string(SlowRollNote);
    for (std::size_t t = 0; t < tables.size(); ++t) {
        if (t > 0)
            flow.Advance(6);
        const TextTable table = GeneralTable(tables[t], PointWidths(tables[t].front().size()));
        if (t == 0)
            Heading(flow, ReadingsHeading,
                    std::min(TableHeight(flow.Painter(), ReportFont(BodyPoints), table),
                             (ContentBottom - ContentTop) / 3));
        Table(flow, table);
    }
    flow.Advance(3);
    Paragraph(flow, note, 8);
}

void GeneralTrialPart(PageFlow& flow, const ReportContent& content) {
    const GeneralRows rows = GeneralTrialRows(*content.general, content.decimalSymbol);
    TableSection(flow, TrialHeading,
                 GeneralTable(rows, {50.0, 70.0, 90.0, 130.0, ContentWidth - 340.0}),
                 GeneralTrialNote);
}

void GeneralResultsPart(PageFlow& flow, const ReportContent& content) {
    const GeneralRows rows = GeneralCorrectionRows(*content.general, content.decimalSymbol);
    TableSection(flow, ResultsHeading, GeneralTable(rows, {58.0, 62.0, 62.0, ContentWidth - 182.0}),
                 GeneralAngleRule);
}

void InfluencePart(PageFlow& flow, const ReportContent& content) {
    const std::vector<GeneralRows> tables =
        GeneralInfluenceTables(*content.general, VibrationUnit(content.job), content.decimalSymbol);
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const TextTable table = GeneralTable(tables[t], PointWidths(tables[t].front().size()));
        if (t + 1 < tables.size()) {
            if (t == 0)
                Heading(flow, InfluenceHeading,
                        std::min(TableHeight(flow.Painter(), ReportFont(BodyPoints), table),
                                 (ContentBottom - ContentTop) / 3));
            Table(flow, table);
            flow.Advance(6);
        } else if (t == 0) {
            TableSection(flow, InfluenceHeading, table, InfluenceNote);
        } else {
            Table(flow, table);
            flow.Advance(3);
            Paragraph(flow, InfluenceNote, 8);
        }
    }
}

void ResidualPart(PageFlow& flow, const ReportContent& content) {
    const std::string unit = VibrationUnit(content.job);
    const GeneralRows rows = GeneralResidualRows(*content.general, unit, content.decimalSymbol);
    TableSection(flow, ResidualHeading, GeneralTable(rows, PointWidths(rows.front().size())),
                 GeneralResidualNote(*content.general, unit, content.decimalSymbol));
}

void GeneralCheckPart(PageFlow& flow, const ReportContent& content) {
    const GeneralReportContent& general = *content.general;
    const std::string unit = VibrationUnit(content.job);
    const GeneralRows rows = GeneralCheckRows(general, unit, content.decimalSymbol);
    if (rows.empty())
        return;
    bool advised = false;
    for (int k = 0; k < general.request.job.planes; ++k) {
        const advice::AdviceSettings own = PlaneSettingsOf(general, k);
        advised = advised || own.positions || own.weightStep;
    }
    TableSection(
        flow, GeneralCheckHeading,
        GeneralTable(rows, {110.0, (ContentWidth - 180.0) / 2, (ContentWidth - 180.0) / 2, 70.0}),
        cli::Fill(GeneralCheckNote, {general.fitted ? FittedOnRotorWords
                                     : advised      ? AdvisedOnRotorWords
                                                    : ExactOnRotorWords}));
    const GeneralRows tolerance = GeneralToleranceRows(general, content.decimalSymbol);
    if (!tolerance.empty()) {
        flow.Advance(SectionGap);
        TableSection(flow, ToleranceHeading,
                     GeneralTable(tolerance, {58.0, 90.0, 130.0, 110.0, ContentWidth - 388.0}),
                     cli::Fill(ToleranceNote, {std::to_string(general.check->tolerance->draws)}));
    }
    flow.Advance(4);
    for (const std::string& line : GeneralCheckLines(general, content.decimalSymbol))
        Paragraph(flow, line);
}

void PaintGeneralSummary(PageFlow& flow, const ReportContent& content, const QString& version) {
    JobPart(flow, content, version);
    flow.Advance(SectionGap);
    RotorPart(flow, content);
    flow.Advance(SectionGap);
    GeneralReadingsPart(flow, content);
    flow.Advance(SectionGap);
    GeneralTrialPart(flow, content);
    flow.Advance(SectionGap);
    GeneralResultsPart(flow, content);
    flow.Advance(SectionGap);
    InfluencePart(flow, content);
    flow.Advance(SectionGap);
    ResidualPart(flow, content);
    flow.Advance(SectionGap);
    LeftPart(flow, content);
    if (content.general->check) {
        flow.Advance(SectionGap);
        GeneralCheckPart(flow, content);
    }
    flow.Advance(SectionGap);
    SignPart(flow);
}

} // namespace

void PaintSummary(PageFlow& flow, const ReportContent& content, const QString& version) {
    if (content.general)
        return PaintGeneralSummary(flow, content, version);
    JobPart(flow, content, version);
    flow.Advance(SectionGap);
    RotorPart(flow, content);
    flow.Advance(SectionGap);
    ReadingsPart(flow, content);
    flow.Advance(SectionGap);
    if (content.stored) {
        StoredTablePart(flow, content);
    } else {
        TrialPart(flow, content);
    }
    flow.Advance(SectionGap);
    ResultsPart(flow, content);
    flow.Advance(SectionGap);
    LeftPart(flow, content);
    if (content.check) {
        flow.Advance(SectionGap);
        CheckPart(flow, content);
    }
    flow.Advance(SectionGap);
    SignPart(flow);
}

void PaintAppendix(PageFlow& flow, const std::vector<std::string>& paragraphs) {
    Heading(flow, AppendixHeading, 40);
    for (const std::string& paragraph : paragraphs) {
        Paragraph(flow, paragraph);
        flow.Advance(5);
    }
}

} // namespace rotekar::report
