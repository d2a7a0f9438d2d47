/*
 * Turns the computed rental figures into chart descriptions drawn alike on screen and on paper.
 * The per-day columns are stacked by type group, with series and values built from one stack order
 * so that each value meets its series. The per-hour columns cover only the hours from the first to
 * the last with a rental. The per-type and per-craft charts are bars of one measure each, every
 * bar coloured by its stack, so a type keeps one colour across the charts.
 */
#include "history/StatsCharts.h"

#include "history/StatsTables.h"

#include <algorithm>

using namespace RentalStats;

namespace {

const QString kEmpty = QStringLiteral("Nessun noleggio nel periodo");
const QColor kSingle(0x0B, 0x5F, 0x8A); // the program's sea blue, for charts of one series

// One series for each named stack, then one for the others when there are any; perDay appends its
// values in this same order, so the two must change together.
QList<Chart::Series> stackSeries(const Figures& f) {
    QList<Chart::Series> series;
    for (int s = 0; s < f.stacks; ++s)
        series.append({f.stackName(s), StatsCharts::stackColour(s)});
    if (f.others)
        series.append({kOthersName, StatsCharts::stackColour(kOthers)});
    return series;
}

QString measureTitle(StatsCharts::Measure measure) {
    switch (measure) {
    case StatsCharts::Measure::Rentals:
        return QStringLiteral("Noleggi");
    case StatsCharts::Measure::Hours:
        return QStringLiteral("Ore in mare");
    case StatsCharts::Measure::Average:
        break;
    }
    return QStringLiteral("Durata media");
}

Chart::Scale measureScale(StatsCharts::Measure measure) {
    switch (measure) {
    case StatsCharts::Measure::Rentals:
        return Chart::Scale::Count;
    case StatsCharts::Measure::Hours:
        return Chart::Scale::Hours;
    case StatsCharts::Measure::Average:
        break;
    }
    return Chart::Scale::Minutes;
}

// Rentals are a plain count and hours are minutes over 60, so 90 minutes give 1.5. Average is
// minutes over the timed rentals, so 300 over 4 gives 75; with none timed it is 0, so the division
// never meets zero.
double measureOf(StatsCharts::Measure measure, qint64 rentals, qint64 minutes, qint64 timed) {
    switch (measure) {
    case StatsCharts::Measure::Rentals:
        return double(rentals);
    case StatsCharts::Measure::Hours:
        return double(minutes) / 60.0;
    case StatsCharts::Measure::Average:
        break;
    }
    return timed > 0 ? double(minutes) / double(timed) : 0.0;
}

// Horizontal bars of one measure, one colour a bar.
Chart::Content measureBars(StatsCharts::Measure measure) {
    Chart::Content content;
    content.orientation = Chart::Orientation::Bars;
    content.scale = measureScale(measure);
    content.title = measureTitle(measure);
    content.series.append({content.title, kSingle});
    content.emptyText = kEmpty;
    return content;
}

} // namespace

namespace StatsCharts {

QColor stackColour(int stack) {
    static const QColor palette[] = {QColor(0xE6, 0x9F, 0x00), QColor(0x56, 0xB4, 0xE9),
                                     QColor(0x00, 0x9E, 0x73), QColor(0x00, 0x72, 0xB2),
                                     QColor(0xCC, 0x79, 0xA7)};
    // Any index outside 0 to kNamedStacks - 1 gets grey.
    if (stack >= 0 && stack < kNamedStacks)
        return palette[stack];
    return QColor(0x99, 0x99, 0x99);
}

Chart::Content perDay(const Figures& f) {
    Chart::Content content;
    content.orientation = Chart::Orientation::Columns;
    content.series = stackSeries(f);
    // The legend is shown only when there are stacks; with none, one plain series stands in and
    // each bucket gives its total instead.
    content.legend = !content.series.isEmpty();
    content.emptyText = kEmpty;
    if (content.series.isEmpty())
        content.series.append({QStringLiteral("Noleggi"), kSingle});
    QList<int> stacks;
    for (int s = 0; s < f.stacks; ++s)
        stacks << s;
    if (f.others)
        stacks << kOthers;
    // Values are flat, bucket by bucket and stack by stack within a bucket: 3 buckets with 2 named
    // stacks and others give 9 values.
    for (const Bucket& b : f.buckets) {
        content.categories << b.first.toString(QStringLiteral("dd/MM"));
        if (stacks.isEmpty())
            content.values.push_back(double(b.total));
        for (int s : stacks)
            content.values.push_back(double(b.byStack[size_t(s)]));
    }
    return content;
}

Chart::Content perHour(const Figures& f) {
    Chart::Content content;
    content.orientation = Chart::Orientation::Columns;
    content.series.append({QStringLiteral("Noleggi"), kSingle});
    content.emptyText = kEmpty;
    // When no hour had a rental, first is -1 and the test leaves no columns. Otherwise every hour
    // from first to last gets a column, zero ones included, so rentals at 9 and 14 give 6 columns,
    // 09 to 14.
    for (int h = std::max(0, StatsTables::firstHour(f));
         StatsTables::firstHour(f) >= 0 && h <= StatsTables::lastHour(f); ++h) {
        content.categories << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
        content.values.push_back(double(f.byHour[size_t(h)]));
    }
    return content;
}

Chart::Content perType(const Figures& f, Measure measure) {
    Chart::Content content = measureBars(measure);
    for (const TypeFigures& t : f.types) {
        content.categories << t.name;
        content.categoryColours << stackColour(t.stack);
        content.values.push_back(measureOf(measure, t.rentals, t.minutes, t.timed));
    }
    return content;
}

Chart::Content perCraft(const Figures& f, Measure measure) {
    Chart::Content content = measureBars(measure);
    // Only the first kCraftShown entries of f.craft get bars; the rest appear only in the table.
    const size_t shown = std::min<size_t>(f.craft.size(), kCraftShown);
    QList<bool> used(kNamedStacks + 1, false);
    for (size_t i = 0; i < shown; ++i) {
        const CraftFigures& c = f.craft[i];
        const int stack = c.type >= 0 ? f.types[size_t(c.type)].stack : kOthers;
        used[stack] = true;
        content.categories << c.codice;
        content.categoryColours << stackColour(stack);
        content.values.push_back(measureOf(measure, c.rentals, c.minutes, c.timed));
    }
    // The bars take the colours of their types; both panels say which, so they stay level.
    content.legend = shown > 0;
    // The legend lists only the stacks that appear among the shown bars, in stack order.
    for (int s = 0; s <= kNamedStacks; ++s)
        if (used[s])
            content.legendItems.append({f.stackName(s), stackColour(s)});
    return content;
}

QString craftHeading(const Figures& f) {
    // With 40 craft the heading reads "I 15 mezzi più noleggiati (su 40)..."; up to kCraftShown
    // craft it names no count.
    if (f.craft.size() <= size_t(kCraftShown))
        return QStringLiteral("Noleggi e ore in mare per mezzo");
    return QStringLiteral("I %1 mezzi più noleggiati (su %2): noleggi e ore in mare")
        .arg(kCraftShown)
        .arg(f.craft.size());
}

} // namespace StatsCharts
