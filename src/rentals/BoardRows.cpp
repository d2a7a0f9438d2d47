#include "rentals/BoardRows.h"

#include "store/ExpectedReturnsFile.h"
#include "store/FleetFile.h"
#include "store/ShortText.h"
#include "store/StoreError.h"
#include "store/TScheda.h"

#include <QFileInfo>

#include <algorithm>

namespace {

QByteArrayView field(const char* record, const FieldDef<TScheda>& f) {
    return ShortText::trimmed(ShortText::bytes(record + f.offset, f.capacity));
}

QString text(const char* record, const FieldDef<TScheda>& f) {
    return ShortText::read(record + f.offset, f.capacity);
}

} // namespace

BoardRows::Snapshot BoardRows::read() {
    static const FieldDef<TScheda>& smarrita = TScheda::field(&TScheda::Smarrita);
    static const FieldDef<TScheda>& stato = TScheda::field(&TScheda::Stato);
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
            if (field(bytes, smarrita) != QByteArrayView("No") ||
                field(bytes, stato) == QByteArrayView("Disponibile"))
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
    if (s.craft.empty())
        return s;
    try {
        ExpectedReturnsFile returns;
        if (!returns.openForReading())
            return s;
        // Both in file order: one walk through the file, each craft met at its position.
        auto next = s.craft.begin();
        const qint64 last = s.craft.back().position;
        returns.scan([&](qint64 position, const TRientro& entry) {
            while (next != s.craft.end() && next->position < position)
                ++next;
            if (next == s.craft.end())
                return false;
            if (next->position == position &&
                entry.belongsTo(position, next->pickUpDate, next->pickUpTime, next->customer))
                next->expected = ExpectedReturn::moment(entry.DataPrev, entry.OraPrev);
            return position < last;
        });
        returns.close();
    } catch (const BadFile& bad) {
        s.badFile = bad.fileName();
        for (Craft& c : s.craft)
            c.expected = QDateTime();
    }
    return s;
}

std::vector<BoardRows::Row> BoardRows::rowsAt(const std::vector<Craft>& craft,
                                              const QDateTime& now) {
    std::vector<Row> rows;
    rows.reserve(craft.size());
    for (const Craft& c : craft) {
        Row r;
        r.craft = c;
        if (c.pickUp.isValid())
            r.minutesOut = std::max<qint64>(0, ExpectedReturn::minutesBetween(c.pickUp, now));
        if (c.expected.isValid()) {
            r.minutesLeft = ExpectedReturn::minutesBetween(now, c.expected);
            r.tone = ExpectedReturn::toneOf(r.minutesLeft);
            r.state = ExpectedReturn::stateText(r.minutesLeft);
        }
        rows.push_back(std::move(r));
    }
    // Groups: late, expected back, neither.
    const auto group = [](const Row& r) {
        return r.late() ? 0 : r.craft.expected.isValid() ? 1 : 2;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        const int ga = group(a), gb = group(b);
        if (ga != gb)
            return ga < gb;
        if (ga < 2 && a.craft.expected != b.craft.expected)
            return a.craft.expected < b.craft.expected; // most overdue, then soonest, first
        if (ga == 2 && a.craft.pickUp != b.craft.pickUp) {
            // Longest out first; an unknown pick-up last.
            if (a.craft.pickUp.isValid() != b.craft.pickUp.isValid())
                return a.craft.pickUp.isValid();
            return a.craft.pickUp < b.craft.pickUp;
        }
        if (a.craft.code != b.craft.code)
            return a.craft.code < b.craft.code;
        return a.craft.position < b.craft.position;
    });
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
    return (row.craft.pickUpDate + QLatin1Char(' ') + row.craft.pickUpTime).trimmed();
}

QString BoardRows::timeOutText(const Row& row) {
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
    return text.leftJustified(width, QLatin1Char(' '), true);
}
} // namespace

QStringList BoardRows::printedLines(const std::vector<Row>& rows) {
    QStringList lines;
    lines.reserve(qsizetype(rows.size()) + 1);
    const auto line = [](const QString& code, const QString& type, const QString& customer,
                         const QString& pickUp, const QString& out, const QString& expected,
                         const QString& state) {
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
