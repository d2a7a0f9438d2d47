#pragma once
#include "history/RentalStats.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

// The statistics as tables of texts: the screen shows them beside their charts, the printed
// pages and the spreadsheet carry the same rows.
struct StatsTable {
    QString name;  // the grid's control name
    QString title; // the grid's accessible name, the heading on paper and in the spreadsheet
    QStringList headers;
    QList<int> widths;   // on screen, in pixels
    QList<bool> numeric; // right-aligned columns
    QList<QStringList> rows;
};

namespace StatsTables {

// "Statistiche dei noleggi dal 01/08/2025 al 31/08/2025".
QString title(const RentalStats::Figures& f);
// The number of rentals left out of the hours and averages, and why; empty when none was.
QString leftOut(const RentalStats::Figures& f);
// "sabato 16/08/2025" and "10:00 - 11:00"; empty when there is no rental.
QString busiestDay(const RentalStats::Figures& f);
QString busiestHour(const RentalStats::Figures& f);
// Time on the water: hours with one decimal, and an average as hours and minutes ("n.d."
// when no rental's time is known).
QString hours(qint64 minutes);
QString average(qint64 minutes, qint64 timed);
QString count(qint64 n);

StatsTable totals(const RentalStats::Figures& f);
StatsTable perDay(const RentalStats::Figures& f);
StatsTable perHour(const RentalStats::Figures& f);
StatsTable perType(const RentalStats::Figures& f);
StatsTable perCraft(const RentalStats::Figures& f);
StatsTable neverRented(const RentalStats::Figures& f);

// The hours of the per-hour chart and table: from the first to the last with a rental.
int firstHour(const RentalStats::Figures& f);
int lastHour(const RentalStats::Figures& f);

} // namespace StatsTables

// A read-only grid of one table.
class StatsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StatsTableModel(StatsTable table, QObject* parent = nullptr);
    const StatsTable& table() const { return table_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    StatsTable table_;
};
