/*
 * Builds the statistics as tables of text, formatted in Italian, from the computed figures, plus a
 * read-only Qt model that shows any one of them. Numbers pass through the chart module's value
 * formatter, so a table cell and a chart label for the same value read alike. firstHour and
 * lastHour bound both the per-hour table and the per-hour chart. The per-day table lays out its
 * stack columns in the order the per-day chart uses for its series.
 */
#include "history/StatsTables.h"

#include "output/chart/Chart.h"

#include <QLocale>

using namespace RentalStats;

namespace {

// A fixed Italian locale, built once on first use, so day names do not follow the system's
// language.
const QLocale& italian() {
    static const QLocale locale(QLocale::Italian, QLocale::Italy);
    return locale;
}

QString dayMonth(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM"));
}

QString fullDate(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// 9 gives "09:00 - 10:00"; 23 gives "23:00 - 24:00".
QString hourSpan(int hour) {
    return QStringLiteral("%1:00 - %2:00")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(hour + 1, 2, 10, QLatin1Char('0'));
}

// Singular only for exactly 1; 0 and 2 both take the plural, as in "0 noleggi" and "2 noleggi".
QString rentalsWord(qint64 n) {
    return n == 1 ? QStringLiteral("1 noleggio")
                  : StatsTables::count(n) + QStringLiteral(" noleggi");
}

} // namespace

namespace StatsTables {

QString count(qint64 n) {
    return Chart::valueText(Chart::Scale::Count, double(n));
}

QString hours(qint64 minutes) {
    return Chart::valueText(Chart::Scale::Hours, double(minutes) / 60.0);
}

// A timed count of zero or less gives "n.d." instead of dividing by it.
QString average(qint64 minutes, qint64 timed) {
    if (timed <= 0)
        return QStringLiteral("n.d.");
    return Chart::valueText(Chart::Scale::Minutes, double(minutes) / double(timed));
}

QString title(const Figures& f) {
    return QStringLiteral("Statistiche dei noleggi dal ") + fullDate(f.from) +
           QStringLiteral(" al ") + fullDate(f.to);
}

// Only the reasons with a nonzero count are listed. With leftOut() 3, badReturnDate 2 and badTime
// 1, the text is "3 noleggi esclusi ... (data di riconsegna non valida: 2; ora non valida: 1)."
QString leftOut(const Figures& f) {
    if (f.leftOut() == 0)
        return QString();
    QStringList reasons;
    if (f.badReturnDate > 0)
        reasons << QStringLiteral("data di riconsegna non valida: %1").arg(count(f.badReturnDate));
    if (f.returnBeforePickUp > 0)
        reasons << QStringLiteral("riconsegna anteriore al ritiro: %1")
                       .arg(count(f.returnBeforePickUp));
    if (f.badTime > 0)
        reasons << QStringLiteral("ora non valida: %1").arg(count(f.badTime));
    const QString head = f.leftOut() == 1
                             ? QStringLiteral("1 noleggio escluso dal calcolo delle ore e delle "
                                              "durate medie")
                             : QStringLiteral("%1 noleggi esclusi dal calcolo delle ore e delle "
                                              "durate medie")
                                   .arg(count(f.leftOut()));
    return head + QStringLiteral(" (") + reasons.join(QStringLiteral("; ")) + QStringLiteral(").");
}

QString busiestDay(const Figures& f) {
    if (!f.busiestDay.isValid())
        return QString();
    // The long Italian day name comes before the full date, as in "sabato 16/08/2025".
    return italian().dayName(f.busiestDay.dayOfWeek(), QLocale::LongFormat) + QLatin1Char(' ') +
           fullDate(f.busiestDay);
}

QString busiestHour(const Figures& f) {
    return f.busiestHour < 0 ? QString() : hourSpan(f.busiestHour);
}

// Scans up from midnight and gives -1 when all 24 hours are zero, which the callers test before
// indexing.
int firstHour(const Figures& f) {
    for (int h = 0; h < 24; ++h)
        if (f.byHour[size_t(h)] > 0)
            return h;
    return -1;
}

// The same scan from 23 down; it is -1 exactly when firstHour is.
int lastHour(const Figures& f) {
    for (int h = 23; h >= 0; --h)
        if (f.byHour[size_t(h)] > 0)
            return h;
    return -1;
}

StatsTable totals(const Figures& f) {
    StatsTable t{QStringLiteral("grdTotali"),
                 QStringLiteral("Totali del periodo"),
                 {QStringLiteral("Voce"), QStringLiteral("Valore")},
                 {260, 330},
                 {false, false},
                 {}};
    // Stands in for the busiest day and hour when there is none to name.
    const QString none = QStringLiteral("nessun noleggio");
    t.rows = {
        {QStringLiteral("Noleggi"), count(f.rentals)},
        {QStringLiteral("Ore in mare"), hours(f.minutes)},
        {QStringLiteral("Durata media di un noleggio"), average(f.minutes, f.timed)},
        {QStringLiteral("Giorno di punta"),
         f.busiestDay.isValid() ? busiestDay(f) + QStringLiteral(" (") +
                                      rentalsWord(f.busiestDayRentals) + QLatin1Char(')')
                                : none},
        {QStringLiteral("Ora di punta (ritiro)"),
         f.busiestHour >= 0 ? busiestHour(f) + QStringLiteral(" (") +
                                  rentalsWord(f.busiestHourRentals) + QLatin1Char(')')
                            : none},
        {QStringLiteral("Noleggi esclusi da ore e medie"), count(f.leftOut())},
        {QStringLiteral("Mezzi noleggiati"), count(qint64(f.craft.size()))},
    };
    // The never-rented count is added only when the fleet was read, so the table has 7 rows or 8.
    if (f.fleetRead)
        t.rows.append({QStringLiteral("Mezzi noleggiabili mai noleggiati"),
                       count(qint64(f.neverRented.size()))});
    return t;
}

StatsTable perDay(const Figures& f) {
    StatsTable t;
    t.name = QStringLiteral("grdGiorni");
    t.title =
        f.weekly ? QStringLiteral("Noleggi per settimana") : QStringLiteral("Noleggi per giorno");
    t.headers << (f.weekly ? QStringLiteral("Settimana") : QStringLiteral("Giorno"));
    t.widths << (f.weekly ? 150 : 130);
    t.numeric << false;
    // Stack columns come in the per-day chart's series order: named stacks first, then others when
    // present.
    QList<int> stacks;
    for (int s = 0; s < f.stacks; ++s)
        stacks << s;
    if (f.others)
        stacks << kOthers;
    // Each header gets its width and numeric flag in step, so the three lists stay the same
    // length.
    for (int s : stacks) {
        t.headers << f.stackName(s);
        t.widths << 120;
        t.numeric << true;
    }
    t.headers << QStringLiteral("Totale");
    t.widths << 90;
    t.numeric << true;
    for (const Bucket& b : f.buckets) {
        QStringList row;
        // A weekly row reads as a span of day and month, as in "dal 04/08 al 10/08"; a daily one
        // reads as the short day name and the full date.
        if (f.weekly)
            row << QStringLiteral("dal ") + dayMonth(b.first) + QStringLiteral(" al ") +
                       dayMonth(b.last);
        else
            row << italian().dayName(b.first.dayOfWeek(), QLocale::ShortFormat) + QLatin1Char(' ') +
                       fullDate(b.first);
        for (int s : stacks)
            row << count(b.byStack[size_t(s)]);
        row << count(b.total);
        t.rows.append(row);
    }
    return t;
}

StatsTable perHour(const Figures& f) {
    StatsTable t{QStringLiteral("grdOre"),
                 QStringLiteral("Noleggi per ora di ritiro"),
                 {QStringLiteral("Ora di ritiro"), QStringLiteral("Noleggi")},
                 {150, 100},
                 {false, true},
                 {}};
    const int first = firstHour(f), last = lastHour(f);
    // Testing h >= 0 leaves the table empty when first is -1; hours with no rental between first
    // and last still get a row.
    for (int h = first; h >= 0 && h <= last; ++h)
        t.rows.append({hourSpan(h), count(f.byHour[size_t(h)])});
    return t;
}

StatsTable perType(const Figures& f) {
    StatsTable t{QStringLiteral("grdTipi"),
                 QStringLiteral("Noleggi per tipo di mezzo"),
                 {QStringLiteral("Tipo mezzo"), QStringLiteral("Noleggi"),
                  QStringLiteral("Ore in mare"), QStringLiteral("Durata media")},
                 {220, 110, 110, 130},
                 {false, true, true, true},
                 {}};
    for (const TypeFigures& type : f.types)
        t.rows.append({type.name, count(type.rentals), hours(type.minutes),
                       average(type.minutes, type.timed)});
    return t;
}

StatsTable perCraft(const Figures& f) {
    StatsTable t{QStringLiteral("grdMezzi"),
                 QStringLiteral("Noleggi per mezzo"),
                 {QStringLiteral("Codice identificativo"), QStringLiteral("Tipo mezzo"),
                  QStringLiteral("Noleggi"), QStringLiteral("Ore in mare")},
                 {152, 128, 70, 90},
                 {false, false, true, true},
                 {}};
    for (const CraftFigures& c : f.craft)
        t.rows.append({c.codice, c.type >= 0 ? f.types[size_t(c.type)].name : QString(),
                       count(c.rentals), hours(c.minutes)});
    return t;
}

StatsTable neverRented(const Figures& f) {
    StatsTable t{QStringLiteral("grdMaiNoleggiati"),
                 QStringLiteral("Mezzi noleggiabili mai noleggiati nel periodo"),
                 {QStringLiteral("Codice identificativo"), QStringLiteral("Tipo mezzo"),
                  QStringLiteral("Ubicazione")},
                 {152, 150, 150},
                 {false, false, false},
                 {}};
    for (const Card& c : f.neverRented)
        t.rows.append({c.codice, c.tipo, c.luogo});
    return t;
}

} // namespace StatsTables

StatsTableModel::StatsTableModel(StatsTable table, QObject* parent)
    : QAbstractTableModel(parent), table_(std::move(table)) {}

// A flat table: any valid parent has no children.
int StatsTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(table_.rows.size());
}

int StatsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(table_.headers.size());
}

QVariant StatsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return table_.rows.at(index.row()).value(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            (table_.numeric.value(index.column()) ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignVCenter);
    return QVariant();
}

QVariant StatsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and sections outside the headers are left to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= table_.headers.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return table_.headers.at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            (table_.numeric.value(section) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return QVariant();
}
