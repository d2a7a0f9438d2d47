/*
 * Lays out the statistics for the printed pages and the spreadsheet from one list of tables built
 * in a fixed order. sections pairs each table with its charts and a chart height. sheet copies the
 * same tables into spreadsheet tables. Both rely on that order.
 */
#include "history/StatsDocument.h"

#include "history/StatsCharts.h"

#include <algorithm>

using namespace RentalStats;

namespace {

// The widths are carried over with the screen's numbers unchanged, only turned to double.
SectionReport::Table printed(const StatsTable& t, const QString& empty) {
    SectionReport::Table out;
    out.headers = t.headers;
    for (int w : t.widths)
        out.widths.append(double(w));
    out.numeric = t.numeric;
    out.rows = t.rows;
    out.emptyText = empty;
    return out;
}

SectionReport::Section section(const StatsTable& t, const QString& empty,
                               std::vector<Chart::Content> charts = {}, double height = 0,
                               const QString& note = QString()) {
    SectionReport::Section s;
    s.heading = t.title;
    s.note = note;
    s.charts = std::move(charts);
    s.chartHeight = height;
    s.hasTable = true;
    s.table = printed(t, empty);
    return s;
}

// An empty never-rented list means every rentable craft was rented only when the fleet was read;
// otherwise it is empty because there was no fleet to compare.
QString neverRentedEmpty(const Figures& f) {
    return f.fleetRead ? StatsDocument::kAllRented : StatsDocument::kFleetUnavailable;
}

} // namespace

namespace StatsDocument {

// sections picks these by position and sheet takes the last one as the never-rented list, so the
// order must stay as it is.
QList<StatsTable> tables(const Figures& f) {
    return {StatsTables::totals(f),  StatsTables::perDay(f),   StatsTables::perHour(f),
            StatsTables::perType(f), StatsTables::perCraft(f), StatsTables::neverRented(f)};
}

std::vector<SectionReport::Section> sections(const Figures& f) {
    using StatsCharts::Measure;
    std::vector<SectionReport::Section> out;
    const QList<StatsTable> t = tables(f);
    // Types and craft take room by the number of their bars.
    const double typeHeight = std::clamp(22.0 + 5.0 * double(f.types.size()), 40.0, 110.0);
    const double craftHeight =
        std::clamp(26.0 + 5.0 * double(std::min<size_t>(f.craft.size(), StatsCharts::kCraftShown)),
                   40.0, 110.0);
    // The totals have no chart; their note is the left-out text, which is empty when no rental was
    // left out.
    out.push_back(section(t[0], kNoRentals, {}, 0, StatsTables::leftOut(f)));
    out.back().table.span = 130;
    out.push_back(section(t[1], kNoRentals, {StatsCharts::perDay(f)}, 75));
    out.push_back(section(t[2], kNoRentals, {StatsCharts::perHour(f)}, 60));
    out.back().table.span = 80;
    out.push_back(
        section(t[3], kNoRentals,
                {StatsCharts::perType(f, Measure::Rentals), StatsCharts::perType(f, Measure::Hours),
                 StatsCharts::perType(f, Measure::Average)},
                typeHeight));
    out.push_back(section(
        t[4], kNoRentals,
        {StatsCharts::perCraft(f, Measure::Rentals), StatsCharts::perCraft(f, Measure::Hours)},
        craftHeight, StatsCharts::craftHeading(f)));
    out.push_back(section(t[5], neverRentedEmpty(f)));
    return out;
}

QList<SpreadsheetWriter::Table> sheet(const Figures& f) {
    QList<SpreadsheetWriter::Table> out;
    for (const StatsTable& t : tables(f)) {
        SpreadsheetWriter::Table table;
        table.title = t.title;
        for (qsizetype c = 0; c < t.headers.size(); ++c)
            table.columns.append({t.headers.at(c), int(t.widths.value(c) * 1.5)});
        table.rows = t.rows;
        out.append(table);
    }
    // Where the fleet could not be read, the list of craft never rented says so.
    if (!f.fleetRead && !out.isEmpty())
        out.last().rows = {{kFleetUnavailable}};
    return out;
}

} // namespace StatsDocument
