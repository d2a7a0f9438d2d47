#include "history/StatsSource.h"

#include "app/Errors.h"
#include "fleet/FleetRows.h"
#include "history/TypeCollation.h"
#include "output/RecordGrid.h"
#include "store/FleetFile.h"
#include "store/ShortText.h"

#include <deque>

namespace StatsSource {

RentalStats::Figures figures(const RecordGridModel& grid, const QString& start,
                             const QString& end) {
    const int codice = grid.column(QStringLiteral("colCodice"));
    const int tipo = grid.column(QStringLiteral("colTipo"));
    const int dataRit = grid.column(QStringLiteral("colDataRit"));
    const int oraRit = grid.column(QStringLiteral("colOraRit"));
    const int dataRic = grid.column(QStringLiteral("colDataRic"));
    const int oraRic = grid.column(QStringLiteral("colOraRic"));

    // The cells as loaded are views of the grid's own bytes; a typed cell is encoded once
    // and kept here for as long as the computation runs.
    std::deque<QByteArray> typed;
    // The rows in the order they were loaded: the figures need no order, and the texts lie in
    // that order in memory.
    auto cell = [&](qsizetype row, int column) -> QByteArrayView {
        QByteArrayView bytes;
        if (grid.loadedStoredText(row, column, bytes))
            return bytes;
        typed.push_back(ShortText::toWindows1252(ShortText::trim(grid.loadedText(row, column))));
        return typed.back();
    };
    std::vector<RentalStats::Rental> rentals;
    const qsizetype rows = grid.loadedRows();
    rentals.reserve(size_t(rows));
    for (qsizetype r = 0; r < rows; ++r)
        rentals.push_back({cell(r, codice), cell(r, tipo), cell(r, dataRit), cell(r, oraRit),
                           cell(r, dataRic), cell(r, oraRic)});

    const QCollator collator = typeCollator();
    const QDate from = QDate::fromString(start.trimmed(), QStringLiteral("dd/MM/yyyy"));
    const QDate to = QDate::fromString(end.trimmed(), QStringLiteral("dd/MM/yyyy"));
    RentalStats::Figures f = RentalStats::compute(rentals, from, to, collator);
    std::vector<RentalStats::Card> fleet;
    bool read = false;
    guarded(
        [&] {
            fleet = rentableCraft();
            read = true;
        },
        [] {});
    if (read)
        RentalStats::addFleet(f, fleet);
    return f;
}

std::vector<RentalStats::Card> rentableCraft() {
    static const FieldDef<TScheda>& codice = TScheda::field(&TScheda::Codice);
    static const FieldDef<TScheda>& tipo = TScheda::field(&TScheda::Tipo);
    static const FieldDef<TScheda>& luogo = TScheda::field(&TScheda::Luogo);
    auto text = [](const char* bytes, const FieldDef<TScheda>& f) {
        return ShortText::storedText(bytes + f.offset, f.capacity);
    };
    auto decoded = [](QByteArrayView bytes) {
        return ShortText::fromWindows1252(bytes.data(), bytes.size());
    };
    std::vector<RentalStats::Card> craft;
    FleetFile file;
    file.openForReading();
    file.scanRaw([&](qint64, const char* bytes) {
        // Rentable as the pick-up list has it.
        if (FleetRows::rentable(bytes))
            craft.push_back({decoded(text(bytes, codice)), decoded(text(bytes, tipo)),
                             decoded(text(bytes, luogo))});
        return true;
    });
    file.close();
    return craft;
}

} // namespace StatsSource
