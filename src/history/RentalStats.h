#pragma once
#include <QByteArrayView>
#include <QDate>
#include <QString>

#include <array>
#include <vector>

class QCollator;

// The figures of a season: computed from the rentals the history summary loaded, in one pass
// over them, and from the fleet's rentable craft for those never rented. Qt Core only.
namespace RentalStats {

// One rental as the summary holds it: the stored texts, Windows-1252, trimmed.
struct Rental {
    QByteArrayView codice, tipo, dataRit, oraRit, dataRic, oraRic;
};

// A rentable craft of the fleet.
struct Card {
    QString codice, tipo, luogo;
};

// The five most rented types have a part of their own in the stacked columns; the rest share
// the sixth, "Altri".
inline constexpr int kNamedStacks = 5;
inline constexpr int kOthers = kNamedStacks;
inline const QString kOthersName = QStringLiteral("Altri");

struct TypeFigures {
    QString name; // the most frequent spelling of the type
    qint64 rentals = 0;
    qint64 timed = 0; // rentals whose time on the water is known
    qint64 minutes = 0;
    int stack = kOthers; // its part of the stacked columns (kOthers: "Altri")
};

struct CraftFigures {
    QString codice;
    int type = -1; // into Figures::types
    qint64 rentals = 0;
    qint64 timed = 0;
    qint64 minutes = 0;
};

// One column of the per-day chart: a day, or a week (Monday to Sunday, cut at the period's
// ends) when the period is longer than kMaxDailyDays.
struct Bucket {
    QDate first, last;
    std::array<qint64, kNamedStacks + 1> byStack{};
    qint64 total = 0;
};

inline constexpr int kMaxDailyDays = 62;

struct Figures {
    QDate from, to;
    qint64 rentals = 0;
    qint64 timed = 0;
    qint64 minutes = 0;
    // Rentals left out of the hours and averages, by reason.
    qint64 badReturnDate = 0;      // the return date is not a date
    qint64 badTime = 0;            // a pick-up or return time that is not hh:mm
    qint64 returnBeforePickUp = 0; // the return lies before the pick-up
    qint64 leftOut() const { return badReturnDate + badTime + returnBeforePickUp; }

    bool weekly = false;
    std::vector<Bucket> buckets;
    std::array<qint64, 24> byHour{};
    QDate busiestDay; // invalid when there is no rental
    qint64 busiestDayRentals = 0;
    int busiestHour = -1;
    qint64 busiestHourRentals = 0;

    std::vector<TypeFigures> types;  // most rented first
    int stacks = 0;                  // named parts of the stacked columns (at most five)
    bool others = false;             // whether the part "Altri" is there
    std::vector<CraftFigures> craft; // most rented first, then most hours, then by code

    bool fleetRead = false;
    std::vector<Card> neverRented; // rentable craft without a rental, by code

    // The name of a part of the stacked columns.
    QString stackName(int stack) const;
};

// Minutes since midnight of an "hh:mm" text, or -1.
int minuteOfDay(QByteArrayView text);

// The figures of the rentals picked up from `from` to `to` (both included). Types are grouped
// as the collator compares them; rentals whose pick-up date lies outside the period count in
// no figure.
Figures compute(const std::vector<Rental>& rentals, QDate from, QDate to,
                const QCollator& collator);

// Adds the rentable craft of the fleet that had no rental: `fleet` in file order; a code that
// appears on several cards is listed once. Codes are ordered as the fleet lists order them
// (a-z taken as A-Z), here and where craft rent equally.
void addFleet(Figures& figures, const std::vector<Card>& fleet);

} // namespace RentalStats
