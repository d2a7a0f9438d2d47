/*
 * Builds the board's data in two steps. read() collects, in file order, every fleet card that is
 * rentable but not available, then fills in the expected returns from the returns file in a single
 * merged walk. rowsAt() turns those craft into rows for one moment, with minutes out, minutes
 * left, tone and state, and sorts them late first. The remaining functions format rows for the
 * summary line, the table cells and the printed list.
 */
#include "rentals/BoardRows.h"

#include "fleet/FleetRows.h"

#include "store/ExpectedReturnsFile.h"
#include "store/FleetFile.h"
#include "store/ShortText.h"
#include "store/StoreError.h"
#include "store/TScheda.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

// Decodes one fixed-capacity text field straight from the raw record at its offset.
QString text(const char* record, const FieldDef<TScheda>& f) {
    return ShortText::read(record + f.offset, f.capacity);
}

} // namespace

BoardRows::Snapshot BoardRows::read() {
    // Field descriptors are looked up once and reused by every later read.
    static const FieldDef<TScheda>& codice = TScheda::field(&TScheda::Codice);
    static const FieldDef<TScheda>& tipo = TScheda::field(&TScheda::Tipo);
    static const FieldDef<TScheda>& persona = TScheda::field(&TScheda::PersonaRit);
    static const FieldDef<TScheda>& data = TScheda::field(&TScheda::DataRit);
    static const FieldDef<TScheda>& ora = TScheda::field(&TScheda::OraRit);

    Snapshot s;
    // The board only looks: a folder without a fleet file shows no craft, and gets none.
    if (!QFileInfo::exists(FleetFile::path()))
        return s;
    {
        FleetFile fleet;
        fleet.openForReading();
        // The return list's filter: rentable and not available. Only those cards are decoded.
        fleet.scanRaw([&](qint64 position, const char* bytes) {
            // Returning true keeps the scan going, and skipped cards cost no decoding.
            if (!FleetRows::rentable(bytes) || FleetRows::available(bytes))
                return true;
            Craft c;
            c.position = position;
            c.code = text(bytes, codice);
            c.type = text(bytes, tipo);
            c.customer = text(bytes, persona);
            c.pickUpDate = text(bytes, data);
            c.pickUpTime = text(bytes, ora);
            c.pickUp = ExpectedReturn::moment(c.pickUpDate, c.pickUpTime);
            s.craft.push_back(std::move(c));
            return true;
        });
        fleet.close();
    }
    // With no craft out, the returns file is never opened.
    if (s.craft.empty())
        return s;
    try {
        ExpectedReturnsFile returns;
        // If openForReading reports false, the craft come back without expected returns rather
        // than as an error.
        if (!returns.openForReading())
            return s;
        // Both in file order: one walk through the file, each craft met at its position.
        auto next = s.craft.begin();
        // The walk relies on craft being in ascending position order, as the fleet scan gives
        // them.
        const qint64 last = s.craft.back().position;
        returns.scanRaw([&](qint64 position, const char* bytes) {
            // Moves the cursor past craft placed before this entry; with craft at 3 and 7 and an
            // entry at 5, next moves to 7 and entry 5 matches nothing.
            while (next != s.craft.end() && next->position < position)
                ++next;
            if (next == s.craft.end())
                return false;
            if (next->position == position) {
                const TRientro entry = TRientro::fromBytes(bytes);
                // An entry at the right position counts only when belongsTo accepts it against the
                // card's pick-up date, time and customer.
                if (entry.belongsTo(position, next->pickUpDate, next->pickUpTime, next->customer))
                    next->expected = ExpectedReturn::moment(entry.DataPrev, entry.OraPrev);
            }
            // Returning false ends the scan once the entry at the last craft's position has been
            // handled.
            return position < last;
        });
        returns.close();
    } catch (const BadFile& bad) {
        // A refused returns file clears any expected returns already filled in, so none of them is
        // shown; other exceptions propagate to the caller.
        s.badFile = bad.fileName();
        for (Craft& c : s.craft)
            c.expected = QDateTime();
    }
    return s;
}

namespace {
qint64 minuteOf(const QDateTime& moment) {
    return ExpectedReturn::wallMinute(moment);
}
} // namespace

std::vector<BoardRows::Row> BoardRows::rowsAt(const std::vector<Craft>& craft,
                                              const QDateTime& now) {
    struct Keyed {
        Row row;
        int group; // late, expected back, neither
        qint64 key;
    };
    const qint64 nowMinute = minuteOf(now);
    std::vector<Keyed> keyed;
    keyed.reserve(craft.size());
    for (const Craft& c : craft) {
        // Defaults to group 2 with key 0; the branches below set the real key.
        Keyed k{Row{}, 2, 0};
        k.row.craft = c;
        const qint64 pickUp = c.pickUp.isValid() ? minuteOf(c.pickUp) : 0;
        if (c.pickUp.isValid())
            k.row.minutesOut = std::max<qint64>(0, nowMinute - pickUp);
        if (c.expected.isValid()) {
            const qint64 expected = minuteOf(c.expected);
            // Example: expected 16:30 and now 16:45 give -15; the group then follows the tone
            // toneOf picks, 0 when it is Late and 1 otherwise.
            k.row.minutesLeft = expected - nowMinute;
            k.row.tone = ExpectedReturn::toneOf(k.row.minutesLeft);
            k.row.state = ExpectedReturn::stateText(k.row.minutesLeft);
            k.group = k.row.late() ? 0 : 1;
            k.key = expected; // most overdue, then soonest, first
        } else {
            // Longest out first; an unknown pick-up last.
            k.key = c.pickUp.isValid() ? pickUp : std::numeric_limits<qint64>::max();
        }
        keyed.push_back(std::move(k));
    }
    // Ties on group and key fall to the code and then the position, so equal keys always sort the
    // same way despite std::sort not being stable.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.group != b.group)
            return a.group < b.group;
        if (a.key != b.key)
            return a.key < b.key;
        if (a.row.craft.code != b.row.craft.code)
            return a.row.craft.code < b.row.craft.code;
        return a.row.craft.position < b.row.craft.position;
    });
    std::vector<Row> rows;
    rows.reserve(keyed.size());
    for (Keyed& k : keyed)
        rows.push_back(std::move(k.row));
    return rows;
}

QString BoardRows::summary(const std::vector<Row>& rows) {
    if (rows.empty())
        return QStringLiteral("Nessun mezzo in mare");
    const auto late =
        std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.late(); });
    return QStringLiteral("%1 %2 in mare, %3 in ritardo")
        .arg(rows.size())
        .arg(rows.size() == 1 ? QStringLiteral("mezzo") : QStringLiteral("mezzi"))
        .arg(late);
}

QString BoardRows::pickUpText(const Row& row) {
    // trimmed() drops the joining space when the date or the time is empty.
    return (row.craft.pickUpDate + QLatin1Char(' ') + row.craft.pickUpTime).trimmed();
}

QString BoardRows::timeOutText(const Row& row) {
    // -1 marks an unknown pick-up and prints as an empty cell.
    return row.minutesOut < 0 ? QString() : ExpectedReturn::hoursMinutes(row.minutesOut);
}

QString BoardRows::expectedText(const Row& row) {
    const QDateTime& e = row.craft.expected;
    return e.isValid()
               ? ExpectedReturn::dateText(e) + QLatin1Char(' ') + ExpectedReturn::timeText(e)
               : QString();
}

namespace {
QString cell(const QString& text, int width) {
    // Pads to the width and, with truncate set, cuts longer text, so columns line up by character
    // count.
    return text.leftJustified(width, QLatin1Char(' '), true);
}
} // namespace

QStringList BoardRows::printedLines(const std::vector<Row>& rows) {
    QStringList lines;
    lines.reserve(qsizetype(rows.size()) + 1);
    const auto line = [](const QString& code, const QString& type, const QString& customer,
                         const QString& pickUp, const QString& out, const QString& expected,
                         const QString& state) {
        // Column widths are 20, 20, 24 and 16, then the time out right-aligned in 7 and the
        // expected return in 16, with two spaces between columns; the state is left unpadded.
        return cell(code, 20) + QStringLiteral("  ") + cell(type, 20) + QStringLiteral("  ") +
               cell(customer, 24) + QStringLiteral("  ") + cell(pickUp, 16) + QStringLiteral("  ") +
               out.rightJustified(7, QLatin1Char(' '), true) + QStringLiteral("  ") +
               cell(expected, 16) + QStringLiteral("  ") + state;
    };
    lines << line(QStringLiteral("Codice"), QStringLiteral("Tipo mezzo"), QStringLiteral("Cliente"),
                  QStringLiteral("Ritiro"), QStringLiteral("In mare"),
                  QStringLiteral("Rientro previsto"), QStringLiteral("Stato"));
    for (const Row& r : rows)
        lines << line(r.craft.code, r.craft.type, r.craft.customer, pickUpText(r), timeOutText(r),
                      expectedText(r), r.state);
    return lines;
}
