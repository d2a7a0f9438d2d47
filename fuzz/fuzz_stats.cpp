// The season's statistics over history records: the pick-up and return dates and times read
// from the record bytes, the days counted, the types grouped. The input is a run of 761-byte
// history records (the last one padded with zeros); the first byte chooses the period. Every
// rental of the period lands in exactly one day, one type and one craft, and its time on the
// water is what the calendar says between its two moments.
#include "FuzzSupport.h"
#include "history/RentalStats.h"
#include "rentals/Dates.h"
#include "store/ShortText.h"
#include "store/TNoleggio.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>

#include <cstring>
#include <memory>
#include <vector>

namespace {

QByteArrayView field(const char* record, const char* name) {
    for (const auto& f : TNoleggio::fields())
        if (std::strcmp(f.name, name) == 0)
            return ShortText::storedText(record + f.offset, f.capacity);
    std::abort();
}

// The moment of a date and time text, or an invalid one: read by the calendar, not by the
// statistics' own arithmetic.
QDateTime moment(QByteArrayView date, QByteArrayView time) {
    if (Dates::dateKey(date) == 0)
        return {};
    // Two digits, a colon, two digits; the hour and minute ranges are the calendar's to judge.
    if (time.size() != 5 || time[2] != ':')
        return {};
    for (int i : {0, 1, 3, 4})
        if (time[i] < '0' || time[i] > '9')
            return {};
    const QTime t = QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm"));
    if (!t.isValid())
        return {};
    return QDateTime(QDate::fromString(QString::fromLatin1(date), QStringLiteral("dd/MM/yyyy")), t,
                     Qt::UTC);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Italian, QLocale::Italy));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    if (size == 0)
        return 0;
    // One day, a month or a whole year (by week) around the dates the seeds use.
    const QDate periods[][2] = {{QDate(2025, 8, 1), QDate(2025, 8, 1)},
                                {QDate(2025, 8, 1), QDate(2025, 8, 31)},
                                {QDate(2025, 1, 1), QDate(2025, 12, 31)}};
    const QDate from = periods[data[0] % 3][0], to = periods[data[0] % 3][1];
    ++data;
    --size;
    const size_t count = (size + TNoleggio::kSize - 1) / TNoleggio::kSize;
    if (count > 8)
        return 0;
    std::unique_ptr<char[]> file(new char[count * TNoleggio::kSize + 1]);
    std::memset(file.get(), 0, count * TNoleggio::kSize + 1);
    if (size > 0)
        std::memcpy(file.get(), data, size);

    std::vector<RentalStats::Rental> rentals;
    qint64 inPeriod = 0, timed = 0, minutes = 0, withHour = 0;
    for (size_t r = 0; r < count; ++r) {
        const char* record = file.get() + r * TNoleggio::kSize;
        const RentalStats::Rental rental{field(record, "Codice"),  field(record, "Tipo"),
                                         field(record, "DataRit"), field(record, "OraRit"),
                                         field(record, "DataRic"), field(record, "OraRic")};
        rentals.push_back(rental);
        const QDateTime out = moment(rental.dataRit, QByteArrayView("00:00"));
        if (!out.isValid() || out.date() < from || out.date() > to)
            continue;
        ++inPeriod;
        const int minute = RentalStats::minuteOfDay(rental.oraRit);
        FUZZ_CHECK((minute >= 0) == moment(rental.dataRit, rental.oraRit).isValid());
        withHour += minute >= 0;
        const QDateTime left = moment(rental.dataRit, rental.oraRit);
        const QDateTime back = moment(rental.dataRic, rental.oraRic);
        if (left.isValid() && back.isValid() && left <= back) {
            ++timed;
            minutes += left.secsTo(back) / 60;
        }
    }

    const RentalStats::Figures f = RentalStats::compute(rentals, from, to, collator);
    FUZZ_CHECK(f.rentals == inPeriod);
    FUZZ_CHECK(f.timed == timed && f.minutes == minutes);
    FUZZ_CHECK(f.timed + f.leftOut() == f.rentals);
    qint64 days = 0;
    for (const RentalStats::Bucket& b : f.buckets) {
        qint64 parts = 0;
        for (qint64 n : b.byStack)
            parts += n;
        FUZZ_CHECK(parts == b.total && b.first <= b.last);
        days += b.total;
    }
    FUZZ_CHECK(days == f.rentals);
    FUZZ_CHECK(f.buckets.front().first == from && f.buckets.back().last == to);
    qint64 hours = 0;
    for (qint64 n : f.byHour)
        hours += n;
    FUZZ_CHECK(hours == withHour);
    qint64 byType = 0, timedByType = 0, minutesByType = 0;
    for (const RentalStats::TypeFigures& t : f.types) {
        byType += t.rentals;
        timedByType += t.timed;
        minutesByType += t.minutes;
    }
    FUZZ_CHECK(byType == f.rentals && timedByType == f.timed && minutesByType == f.minutes);
    // Types the collator tells apart stay apart.
    for (size_t a = 0; a < f.types.size(); ++a)
        for (size_t b = a + 1; b < f.types.size(); ++b)
            FUZZ_CHECK(collator.compare(f.types[a].name, f.types[b].name) != 0);
    qint64 byCraft = 0;
    for (const RentalStats::CraftFigures& c : f.craft) {
        byCraft += c.rentals;
        FUZZ_CHECK(c.type >= 0 && size_t(c.type) < f.types.size());
    }
    FUZZ_CHECK(byCraft == f.rentals);
    return 0;
}
