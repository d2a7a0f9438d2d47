#pragma once
#include "history/RentalStats.h"
#include "output/chart/Chart.h"

#include <QColor>

// The charts of the statistics, the same on the screen and on paper. Each type keeps one
// colour in every chart: the five most rented their own, the others the grey of "Altri".
namespace StatsCharts {

// The colour of a part of the stacked columns: from the Okabe-Ito palette, which people with
// the commonest colour blindness tell apart; "Altri" in grey.
QColor stackColour(int stack);

// The craft charts show the most rented craft; the table beside them has them all.
inline constexpr int kCraftShown = 15;

Chart::Content perDay(const RentalStats::Figures& f);
Chart::Content perHour(const RentalStats::Figures& f);
enum class Measure { Rentals, Hours, Average };
Chart::Content perType(const RentalStats::Figures& f, Measure measure);
Chart::Content perCraft(const RentalStats::Figures& f, Measure measure);
// The title over the craft charts: how many of the craft they show.
QString craftHeading(const RentalStats::Figures& f);

} // namespace StatsCharts
