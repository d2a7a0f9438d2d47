#include "history/RentalStats.h"

#include "rentals/Dates.h"
#include "store/ShortText.h"

#include <QCollator>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <numeric>

namespace RentalStats {

namespace {

qint64 julianDay(int key) {
    return QDate(key / 10000, key / 100 % 100, key % 100).toJulianDay();
}

QString decoded(QByteArrayView bytes) {
    return ShortText::fromWindows1252(bytes.data(), bytes.size());
}

// What a distinct spelling of a type (or a distinct code) gathered in the pass over the rentals.
struct Tally {
    qint64 rentals = 0;
    qint64 timed = 0;
    qint64 minutes = 0;
};

// A craft's type: the spelling most of its rentals carry (a majority vote in one pass).
struct Vote {
    int candidate = -1;
    qint64 weight = 0;
    void add(int spelling) {
        if (weight == 0) {
            candidate = spelling;
            weight = 1;
        } else {
            weight += candidate == spelling ? 1 : -1;
        }
    }
};

} // namespace

QString Figures::stackName(int stack) const {
    if (stack == kOthers)
        return kOthersName;
    for (const TypeFigures& t : types)
        if (t.stack == stack)
            return t.name;
    return QString();
}

int minuteOfDay(QByteArrayView text) {
    if (text.size() != 5 || text[2] != ':')
        return -1;
    for (int i : {0, 1, 3, 4})
        if (text[i] < '0' || text[i] > '9')
            return -1;
    const int hour = (text[0] - '0') * 10 + (text[1] - '0');
    const int minute = (text[3] - '0') * 10 + (text[4] - '0');
    if (hour > 23 || minute > 59)
        return -1;
    return hour * 60 + minute;
}

Figures compute(const std::vector<Rental>& rentals, QDate from, QDate to,
                const QCollator& collator) {
    Figures f;
    f.from = from;
    f.to = to;
    if (!from.isValid() || !to.isValid() || to < from)
        return f;
    const qint64 first = from.toJulianDay();
    const qint64 days = first <= to.toJulianDay() ? to.toJulianDay() - first + 1 : 0;
    f.weekly = days > kMaxDailyDays;

    // One pass: each rental's day, hour and time on the water, gathered by spelling of its
    // type and by code, so the grouping after it works on a few hundred texts, not on rows.
    std::vector<qint64> perDay(size_t(days), 0);
    QHash<QByteArrayView, int> spellingOf;
    std::vector<QByteArrayView> spellings;
    std::vector<Tally> bySpelling;
    std::vector<std::vector<qint64>> daysBySpelling; // [spelling][day]
    QHash<QByteArrayView, int> codeOf;
    std::vector<QByteArrayView> codes;
    std::vector<Tally> byCode;
    std::vector<Vote> typeOfCode;
    spellingOf.reserve(64);
    for (const Rental& r : rentals) {
        const int picked = Dates::dateKey(r.dataRit);
        if (picked == 0)
            continue;
        const qint64 pickDay = julianDay(picked);
        const qint64 day = pickDay - first;
        if (day < 0 || day >= days)
            continue;
        ++f.rentals;
        ++perDay[size_t(day)];

        auto spelling = spellingOf.constFind(r.tipo);
        if (spelling == spellingOf.constEnd()) {
            spelling = spellingOf.insert(r.tipo, int(spellings.size()));
            spellings.push_back(r.tipo);
            bySpelling.emplace_back();
            daysBySpelling.emplace_back(size_t(days), 0);
        }
        const int s = spelling.value();
        auto code = codeOf.constFind(r.codice);
        if (code == codeOf.constEnd()) {
            code = codeOf.insert(r.codice, int(codes.size()));
            codes.push_back(r.codice);
            byCode.emplace_back();
            typeOfCode.emplace_back();
        }
        const int c = code.value();
        ++bySpelling[size_t(s)].rentals;
        ++daysBySpelling[size_t(s)][size_t(day)];
        ++byCode[size_t(c)].rentals;
        typeOfCode[size_t(c)].add(s);

        const int pickMinute = minuteOfDay(r.oraRit);
        if (pickMinute >= 0)
            ++f.byHour[size_t(pickMinute / 60)];
        const int returned = Dates::dateKey(r.dataRic);
        const int returnMinute = minuteOfDay(r.oraRic);
        if (returned == 0) {
            ++f.badReturnDate;
            continue;
        }
        if (pickMinute < 0 || returnMinute < 0) {
            ++f.badTime;
            continue;
        }
        const qint64 minutes =
            (julianDay(returned) - pickDay) * 24 * 60 + (returnMinute - pickMinute);
        if (minutes < 0) {
            ++f.returnBeforePickUp;
            continue;
        }
        ++f.timed;
        f.minutes += minutes;
        for (Tally* t : {&bySpelling[size_t(s)], &byCode[size_t(c)]}) {
            ++t->timed;
            t->minutes += minutes;
        }
    }

    // The spellings in the collator's order; neighbours it finds equal are one type.
    std::vector<QString> texts;
    texts.reserve(spellings.size());
    for (QByteArrayView bytes : spellings)
        texts.push_back(decoded(bytes));
    std::vector<int> order(spellings.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return collator.compare(texts[size_t(a)], texts[size_t(b)]) < 0;
    });
    std::vector<int> groupOf(spellings.size(), -1);
    std::vector<TypeFigures> groups;
    std::vector<qint64> bestSpelling; // the rentals of the group's most frequent spelling
    std::vector<int> bestIndex;       // and which spelling it is
    for (size_t i = 0; i < order.size(); ++i) {
        const int s = order[i];
        if (i == 0 || collator.compare(texts[size_t(order[i - 1])], texts[size_t(s)]) != 0) {
            groups.emplace_back();
            bestSpelling.push_back(-1);
            bestIndex.push_back(-1);
        }
        const size_t g = groups.size() - 1;
        groupOf[size_t(s)] = int(g);
        TypeFigures& t = groups[g];
        const Tally& tally = bySpelling[size_t(s)];
        t.rentals += tally.rentals;
        t.timed += tally.timed;
        t.minutes += tally.minutes;
        // Equal counts: the spelling met first among the rentals (spellings are numbered in
        // the order they were met).
        if (tally.rentals > bestSpelling[g] ||
            (tally.rentals == bestSpelling[g] && s < bestIndex[g])) {
            bestSpelling[g] = tally.rentals;
            bestIndex[g] = s;
            t.name = texts[size_t(s)];
        }
    }
    // Most rented first; equal ones in the collator's order (the order of the groups).
    std::vector<int> rank(groups.size());
    std::iota(rank.begin(), rank.end(), 0);
    std::stable_sort(rank.begin(), rank.end(), [&](int a, int b) {
        return groups[size_t(a)].rentals > groups[size_t(b)].rentals;
    });
    std::vector<int> placeOf(groups.size());
    for (size_t i = 0; i < rank.size(); ++i) {
        placeOf[size_t(rank[i])] = int(i);
        TypeFigures t = groups[size_t(rank[i])];
        t.stack = i < size_t(kNamedStacks) ? int(i) : kOthers;
        f.types.push_back(t);
    }
    f.stacks = int(std::min<size_t>(f.types.size(), kNamedStacks));
    f.others = f.types.size() > size_t(kNamedStacks);

    // Days into columns: each day, or each week from Monday to Sunday.
    for (qint64 day = 0; day < days;) {
        Bucket b;
        b.first = from.addDays(day);
        qint64 end = day;
        if (f.weekly)
            end = std::min(days - 1, day + (7 - b.first.dayOfWeek()));
        b.last = from.addDays(end);
        for (size_t s = 0; s < spellings.size(); ++s) {
            qint64 n = 0;
            for (qint64 d = day; d <= end; ++d)
                n += daysBySpelling[s][size_t(d)];
            b.byStack[size_t(f.types[size_t(placeOf[size_t(groupOf[s])])].stack)] += n;
            b.total += n;
        }
        f.buckets.push_back(b);
        day = end + 1;
    }
    for (qint64 day = 0; day < days; ++day)
        if (perDay[size_t(day)] > f.busiestDayRentals) {
            f.busiestDayRentals = perDay[size_t(day)];
            f.busiestDay = from.addDays(day);
        }
    for (int hour = 0; hour < 24; ++hour)
        if (f.byHour[size_t(hour)] > f.busiestHourRentals) {
            f.busiestHourRentals = f.byHour[size_t(hour)];
            f.busiestHour = hour;
        }

    // The craft by code, most rented first, then most hours, then by code.
    for (size_t c = 0; c < codes.size(); ++c) {
        CraftFigures craft;
        craft.codice = decoded(codes[c]);
        craft.type = placeOf[size_t(groupOf[size_t(typeOfCode[c].candidate)])];
        craft.rentals = byCode[c].rentals;
        craft.timed = byCode[c].timed;
        craft.minutes = byCode[c].minutes;
        f.craft.push_back(craft);
    }
    std::sort(f.craft.begin(), f.craft.end(), [&](const CraftFigures& a, const CraftFigures& b) {
        if (a.rentals != b.rentals)
            return a.rentals > b.rentals;
        if (a.minutes != b.minutes)
            return a.minutes > b.minutes;
        return collator.compare(a.codice, b.codice) < 0;
    });
    return f;
}

void addFleet(Figures& figures, const std::vector<Card>& fleet, const QCollator& collator) {
    QSet<QString> seen;
    for (const CraftFigures& c : figures.craft)
        seen.insert(c.codice);
    figures.neverRented.clear();
    for (const Card& card : fleet) {
        if (card.codice.isEmpty() || seen.contains(card.codice))
            continue;
        seen.insert(card.codice);
        figures.neverRented.push_back(card);
    }
    std::stable_sort(
        figures.neverRented.begin(), figures.neverRented.end(),
        [&](const Card& a, const Card& b) { return collator.compare(a.codice, b.codice) < 0; });
    figures.fleetRead = true;
}

} // namespace RentalStats
