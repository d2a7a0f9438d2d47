#include "history/RentalStats.h"

#include "fleet/FleetRows.h"
#include "rentals/Dates.h"
#include "store/ShortText.h"

#include <QCollator>
#include <QSet>

#include <algorithm>
#include <numeric>

namespace RentalStats {

namespace {

// The day number of a date key that Dates::dateKey has checked (days since 1 March of year 0
// of the proleptic Gregorian calendar: only differences between them count).
qint64 dayNumber(int key) {
    qint64 y = key / 10000;
    const int m = key / 100 % 100, d = key % 100;
    y -= m <= 2;
    const qint64 era = y / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
}

// Texts to the numbers they were given in the order met: a small open-addressing table with a
// plain FNV-1a hash. A season holds a hundred thousand rentals but only a few dozen types and
// a few hundred codes, and Qt's seeded hash of a text costs more than the rest of a rental.
class Numbering {
public:
    Numbering() : slots_(64, -1) {}
    // The text's number, or -1 after giving it the next one (the number of texts before it).
    int number(QByteArrayView text) {
        const quint64 hash = fnv(text);
        for (size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
            const int n = slots_[at];
            if (n >= 0 && hashes_[size_t(n)] == hash && texts_[size_t(n)] == text)
                return n;
            if (n < 0) {
                slots_[at] = int(texts_.size());
                texts_.push_back(text);
                hashes_.push_back(hash);
                if (texts_.size() * 2 > slots_.size())
                    grow();
                return -1;
            }
        }
    }
    const std::vector<QByteArrayView>& texts() const { return texts_; }

private:
    static quint64 fnv(QByteArrayView text) {
        quint64 h = 14695981039346656037ull;
        for (char c : text)
            h = (h ^ quint8(c)) * 1099511628211ull;
        return h ^ (h >> 29);
    }
    void grow() {
        slots_.assign(slots_.size() * 2, -1);
        for (size_t n = 0; n < texts_.size(); ++n) {
            size_t at = hashes_[n] & (slots_.size() - 1);
            while (slots_[at] >= 0)
                at = (at + 1) & (slots_.size() - 1);
            slots_[at] = int(n);
        }
    }
    std::vector<int> slots_;
    std::vector<QByteArrayView> texts_;
    std::vector<quint64> hashes_;
};

QString decoded(QByteArrayView bytes) {
    return ShortText::fromWindows1252(bytes.data(), bytes.size());
}

// What a distinct spelling of a type (or a distinct code) gathered in the pass over the rentals.
struct Tally {
    qint64 rentals = 0;
    qint64 timed = 0;
    qint64 minutes = 0;
};

// The spellings of a craft's type and how many of its rentals carry each: a craft has one or
// two, so a short list is all it needs.
struct Spellings {
    std::vector<std::pair<int, qint64>> counts;
    void add(int spelling) {
        for (auto& [s, n] : counts)
            if (s == spelling) {
                ++n;
                return;
            }
        counts.emplace_back(spelling, 1);
    }
    // The type (the group of spellings) most of the craft's rentals carry; the first met on a
    // tie.
    int group(const std::vector<int>& groupOf) const {
        std::vector<std::pair<int, qint64>> groups;
        for (const auto& [s, n] : counts) {
            const int g = groupOf[size_t(s)];
            auto at = std::find_if(groups.begin(), groups.end(),
                                   [g](const auto& e) { return e.first == g; });
            if (at == groups.end())
                groups.emplace_back(g, n);
            else
                at->second += n;
        }
        auto best = groups.begin();
        for (auto it = groups.begin(); it != groups.end(); ++it)
            if (it->second > best->second)
                best = it;
        return best->first;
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
    const qint64 days = from.daysTo(to) + 1;
    f.weekly = days > kMaxDailyDays;

    // One pass: each rental's day, hour and time on the water, gathered by spelling of its
    // type and by code, so the grouping after it works on a few hundred texts, not on rows.
    std::vector<qint64> perDay(size_t(days), 0);
    Numbering spellingOf;
    std::vector<Tally> bySpelling;
    std::vector<std::vector<qint64>> daysBySpelling; // [spelling][day]
    Numbering codeOf;
    std::vector<Tally> byCode;
    std::vector<Spellings> typeOfCode;
    const qint64 firstDay = dayNumber(from.year() * 10000 + from.month() * 100 + from.day());
    for (const Rental& r : rentals) {
        const int picked = Dates::dateKey(r.dataRit);
        if (picked == 0)
            continue;
        const qint64 pickDay = dayNumber(picked);
        const qint64 day = pickDay - firstDay;
        if (day < 0 || day >= days)
            continue;
        ++f.rentals;
        ++perDay[size_t(day)];

        int s = spellingOf.number(r.tipo);
        if (s < 0) {
            s = int(bySpelling.size());
            bySpelling.emplace_back();
            daysBySpelling.emplace_back(size_t(days), 0);
        }
        int c = codeOf.number(r.codice);
        if (c < 0) {
            c = int(byCode.size());
            byCode.emplace_back();
            typeOfCode.emplace_back();
        }
        ++bySpelling[size_t(s)].rentals;
        ++daysBySpelling[size_t(s)][size_t(day)];
        ++byCode[size_t(c)].rentals;
        typeOfCode[size_t(c)].add(s);

        const int pickMinute = minuteOfDay(r.oraRit);
        if (pickMinute >= 0)
            ++f.byHour[size_t(pickMinute / 60)];
        // Most returns come back the day they left: that date is already read.
        const int returned = r.dataRic == r.dataRit ? picked : Dates::dateKey(r.dataRic);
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
            (dayNumber(returned) - pickDay) * 24 * 60 + (returnMinute - pickMinute);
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
    const std::vector<QByteArrayView>& spellings = spellingOf.texts();
    const std::vector<QByteArrayView>& codes = codeOf.texts();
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
        craft.type = placeOf[size_t(typeOfCode[c].group(groupOf))];
        craft.rentals = byCode[c].rentals;
        craft.timed = byCode[c].timed;
        craft.minutes = byCode[c].minutes;
        f.craft.push_back(craft);
    }
    std::sort(f.craft.begin(), f.craft.end(), [](const CraftFigures& x, const CraftFigures& y) {
        if (x.rentals != y.rentals)
            return x.rentals > y.rentals;
        if (x.minutes != y.minutes)
            return x.minutes > y.minutes;
        return FleetRows::lessThan(x.codice, y.codice);
    });
    return f;
}

void addFleet(Figures& figures, const std::vector<Card>& fleet) {
    QSet<QString> seen;
    seen.reserve(qsizetype(figures.craft.size() + fleet.size()));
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
        [](const Card& a, const Card& b) { return FleetRows::lessThan(a.codice, b.codice); });
    figures.fleetRead = true;
}

} // namespace RentalStats
