#pragma once
#include "history/RentalStats.h"
#include "history/StatsTables.h"
#include "output/SpreadsheetWriter.h"
#include "output/report/SectionReport.h"

#include <QList>
#include <vector>

// The statistics on paper and in the spreadsheet: the same tables as the screen, each chart
// above its table on the printed pages.
namespace StatsDocument {

inline const QString kFileName = QStringLiteral("Statistiche_noleggi.xls");
inline const QString kSheetName = QStringLiteral("Statistiche noleggi");
inline const QString kNoRentals = QStringLiteral("Nessun noleggio nel periodo.");
// Said where the fleet could not be read for the craft never rented.
inline const QString kFleetUnavailable =
    QStringLiteral("Elenco non disponibile: non è stato possibile leggere l'archivio dei mezzi.");
inline const QString kAllRented =
    QStringLiteral("Tutti i mezzi noleggiabili hanno avuto almeno un noleggio nel periodo.");

// The tables, in the order of the screen's pages.
QList<StatsTable> tables(const RentalStats::Figures& f);

std::vector<SectionReport::Section> sections(const RentalStats::Figures& f);
QList<SpreadsheetWriter::Table> sheet(const RentalStats::Figures& f);

} // namespace StatsDocument
