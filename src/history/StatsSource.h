#pragma once
#include "history/RentalStats.h"

#include <QString>

class RecordGridModel;

// Where the statistics come from: the rentals the history summary loaded, as its grid holds
// them now (a return date corrected in the grid counts as corrected), and one read of the
// fleet file for the rentable craft never rented.
namespace StatsSource {

// `start` and `end` are the summary's period, "dd/mm/yyyy". When the fleet file cannot be
// read, the figures say so (fleetRead false) and the rest stands.
RentalStats::Figures figures(const RecordGridModel& grid, const QString& start, const QString& end);

// The rentable craft of the fleet file, in file order.
std::vector<RentalStats::Card> rentableCraft();

} // namespace StatsSource
