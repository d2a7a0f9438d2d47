/*
 * Turns what the user gives for a craft's expected return into a moment, and turns moments back
 * into stored and shown texts. read interprets the field's text against the pick-up moment, either
 * as a listed duration or as a time of day. moment, dateText and timeText convert between a
 * QDateTime and the "dd/MM/yyyy" and "HH:mm" texts kept on file. wallMinute, minutesBetween, span,
 * toneOf and stateText give the board its minutes left and their wording. keep writes one entry to
 * the expected-returns file; keepWhileOut does the same only after checking, with the fleet file
 * open, that the card still holds the same pick-up.
 */
#include "rentals/ExpectedReturn.h"

#include "app/UiKit.h"
#include "store/ExpectedReturnsFile.h"
#include "store/FleetFile.h"
#include "store/TScheda.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

const QStringList& ExpectedReturn::durationItems() {
    static const QStringList items = {QStringLiteral("30 minuti"), QStringLiteral("1 ora"),
                                      QStringLiteral("2 ore"), QStringLiteral("3 ore"),
                                      QStringLiteral("4 ore")};
    return items;
}

namespace {
// Minutes for each item of durationItems, matched by index, so both lists must keep the same five
// entries in the same order: "2 ore" is index 2, which gives 120.
constexpr int kDurationMinutes[] = {30, 60, 120, 180, 240};
} // namespace

ExpectedReturn::Reading ExpectedReturn::read(const QString& text, const QDateTime& pickUp) {
    Reading r;
    const QString t = text.trimmed();
    // An empty text is a valid answer meaning no expected return, and it is accepted even when
    // pickUp is invalid.
    if (t.isEmpty()) {
        r.empty = true;
        r.readable = true;
        return r;
    }
    // Every other form counts from the pick-up, so without a valid pick-up a non-empty text is
    // unreadable.
    if (!pickUp.isValid())
        return r;
    for (qsizetype i = 0; i < durationItems().size(); ++i) {
        // The whole text is matched against the list without regard to case: "1 ORA" with a
        // pick-up at 10:20 gives 11:20.
        if (durationItems().at(i).compare(t, Qt::CaseInsensitive) == 0) {
            r.readable = true;
            r.moment = pickUp.addSecs(qint64(kDurationMinutes[i]) * 60);
            return r;
        }
    }
    // The pattern takes one or two hour digits, then ":" or ".", then exactly two minute digits:
    // "9.05" and "18:30" match, while "18:3" does not.
    static const QRegularExpression time(QStringLiteral("^(\\d{1,2})[:.](\\d{2})$"));
    const QRegularExpressionMatch m = time.match(t);
    if (!m.hasMatch())
        return r;
    const int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    if (hour > 23 || minute > 59)
        return r;
    QDateTime at(pickUp.date(), QTime(hour, minute));
    // A time not after the pick-up rolls to the next day. With a pick-up at 19:00, "18:30" gives
    // 18:30 the day after, and "19:00" rolls too, so the result lies after the pick-up.
    if (at <= pickUp)
        at = at.addDays(1);
    r.readable = true;
    r.moment = at;
    return r;
}

namespace {
// The number the digits of `text` at `from` (`count` of them) write; -1 when one is no digit.
int digitsAt(const QString& text, int from, int count) {
    int n = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        // Any non-digit makes the whole number -1, which the QDate and QTime checks below then
        // reject.
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}
} // namespace

QDateTime ExpectedReturn::moment(const QString& date, const QString& time) {
    // Read by hand: the board reads thousands of them at every refresh.
    if (date.size() != 10 || time.size() != 5 || date.at(2) != u'/' || date.at(5) != u'/' ||
        time.at(2) != u':')
        return {};
    // The fields sit at fixed positions in "dd/mm/yyyy": the day at 0, the month at 3 and the year
    // at 6.
    const QDate d(digitsAt(date, 6, 4), digitsAt(date, 3, 2), digitsAt(date, 0, 2));
    const int hour = digitsAt(time, 0, 2);
    const int minute = digitsAt(time, 3, 2);
    // Both the date and the time must be valid; otherwise the empty QDateTime marks the pair as
    // unreadable.
    if (!d.isValid() || d.year() < 1 || !QTime::isValid(hour, minute, 0))
        return {};
    return QDateTime(d, QTime(hour, minute));
}

QString ExpectedReturn::dateText(const QDateTime& moment) {
    return moment.toString(QStringLiteral("dd/MM/yyyy"));
}

QString ExpectedReturn::timeText(const QDateTime& moment) {
    return moment.toString(QStringLiteral("HH:mm"));
}

QString ExpectedReturn::fieldText(const QDateTime& expected) {
    return expected.isValid() ? timeText(expected) : QString();
}

QComboBox* ExpectedReturn::makeField(QWidget* parent) {
    QComboBox* box =
        UiKit::listDropDown(parent, QStringLiteral("txtRientroPrevisto"), durationItems());
    // The longest list item, "30 minuti", has nine characters, so ten leaves room for every item
    // and for any hh:mm time.
    box->lineEdit()->setMaxLength(10);
    UiKit::name(box, QStringLiteral("Rientro previsto"));
    box->setAccessibleDescription(kHint);
    box->lineEdit()->setAccessibleDescription(kHint);
    return box;
}

qint64 ExpectedReturn::wallMinute(const QDateTime& moment) {
    const QTime t = moment.time();
    // The result is the Julian day times 1440 plus the minutes of the day, with seconds ignored.
    // For example, 10:50 and 11:05 on the same day differ by 15, and 23:50 to 00:10 the next day
    // differ by 20.
    return moment.date().toJulianDay() * 24 * 60 + t.hour() * 60 + t.minute();
}

qint64 ExpectedReturn::minutesBetween(const QDateTime& from, const QDateTime& to) {
    return wallMinute(to) - wallMinute(from);
}

QString ExpectedReturn::span(qint64 minutes) {
    // Under an hour only minutes are shown. Otherwise 120 gives "2 h", and 65 gives "1 h 05 min",
    // with the minutes padded to two digits.
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    const qint64 rest = minutes % 60;
    if (rest == 0)
        return QStringLiteral("%1 h").arg(minutes / 60);
    return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(rest, 2, 10, QLatin1Char('0'));
}

QString ExpectedReturn::hoursMinutes(qint64 minutes) {
    // Negative counts show as "0:00", and hours are not wrapped at 24, so 1500 minutes give
    // "25:00".
    minutes = std::max<qint64>(0, minutes);
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

ExpectedReturn::Tone ExpectedReturn::toneOf(qint64 minutesLeft) {
    // Any negative count means the expected return has passed. From 0 to kSoonMinutes inclusive
    // counts as soon, so 15 minutes left is Soon and 16 is None.
    if (minutesLeft < 0)
        return Tone::Late;
    return minutesLeft <= kSoonMinutes ? Tone::Soon : Tone::None;
}

QString ExpectedReturn::stateText(qint64 minutesLeft) {
    if (minutesLeft < 0)
        return QStringLiteral("In ritardo di ") + span(-minutesLeft);
    // Exactly zero gets its own wording instead of going through span.
    if (minutesLeft == 0)
        return QStringLiteral("Rientro previsto ora");
    return QStringLiteral("Rientro tra ") + span(minutesLeft);
}

void ExpectedReturn::keep(qint64 position, const QString& pickUpDate, const QString& pickUpTime,
                          const QString& customer, const QDateTime& expected) {
    TRientro entry;
    entry.Scheda = TScheda::numberFor(position);
    entry.DataRit = pickUpDate;
    entry.OraRit = pickUpTime;
    entry.PersonaRit = customer;
    if (expected.isValid()) {
        entry.DataPrev = dateText(expected);
        entry.OraPrev = timeText(expected);
    }
    // The file is opened for writing around a single put at the card's position, and the entry
    // also stores the card number derived from that position.
    ExpectedReturnsFile file;
    file.openForWriting();
    file.put(position, entry);
    file.close();
}

bool ExpectedReturn::keepWhileOut(qint64 position, const QString& pickUpDate,
                                  const QString& pickUpTime, const QString& customer,
                                  const QDateTime& expected) {
    // The fleet's lock first, as the pick-up takes them: no desk can return the craft or rent
    // it out again until the entry is written.
    FleetFile fleet;
    fleet.openForReading();
    // Positions count from 1 up to the fleet's card count; outside that range nothing is written.
    if (position < 1 || position > fleet.count())
        return false;
    const TScheda card = fleet.readAt(position);
    // The card must not be lost (Smarrita "No"), must not be available again, and must still hold
    // the same pick-up date, time and customer.
    if (card.Smarrita != QStringLiteral("No") || card.Stato == QStringLiteral("Disponibile") ||
        card.DataRit != pickUpDate || card.OraRit != pickUpTime || card.PersonaRit != customer)
        return false;
    keep(position, pickUpDate, pickUpTime, customer, expected);
    fleet.close();
    return true;
}
