// The season's statistics: a summer of rentals as a beach desk has it, on screen and on paper.
#include "Shots.h"

#include "app/Clock.h"
#include "history/StatsSource.h"
#include "history/TfrmRiepilogo.h"
#include "history/TfrmStatistiche.h"
#include "output/report/Printing.h"
#include "store/FleetFile.h"
#include "store/HistoryFile.h"

#include <QRandomGenerator>
#include <QTabWidget>

#include <cmath>

namespace {

// One craft of the sample fleet. In writeHistory, weight sets its share of the random pick-ups and
// minutes sets the middle of its rental lengths.
struct Craft {
    const char* codice;
    const char* tipo;
    const char* luogo;
    int weight;    // how often it goes out
    int minutes;   // its usual time on the water
    bool rentable; // false: under repair
};

// The weights sum to 92. The four entries with weight 0 (MJ-03, PD-14, SU-07, VE-02) are never
// picked, so they stay in the fleet with no rentals. Type spellings differ in case, as canoa
// biposto and KAYAK show.
const Craft kFleet[] = {
    {"MJ-01", "Moto d'acqua", "Pontile nord, posto 1", 9, 60, true},
    {"MJ-02", "Moto d'acqua", "Pontile nord, posto 2", 8, 60, true},
    {"MJ-03", "Moto d'acqua", "Pontile nord, posto 3", 0, 60, false},
    {"CA-07", "Canoa", "Rastrelliera spiaggia", 6, 90, true},
    {"CA-08", "Canoa", "Rastrelliera spiaggia", 5, 90, true},
    {"CB-01", "canoa biposto", "Rastrelliera spiaggia", 4, 100, true},
    {"KY-03", "Kayak", "Rastrelliera spiaggia", 7, 80, true},
    {"KY-04", "Kayak", "Rastrelliera spiaggia", 7, 80, true},
    {"KY-05", "KAYAK", "Rastrelliera spiaggia", 3, 80, true},
    {"PD-11", "Pedalò", "Battigia, zona B", 10, 70, true},
    {"PD-12", "Pedalò", "Battigia, zona B", 9, 70, true},
    {"PD-13", "Pedalò con scivolo", "Battigia, zona B", 8, 75, true},
    {"PD-14", "Pedalò con scivolo", "Battigia, zona C", 0, 75, true},
    {"SU-05", "SUP", "Deposito tavole", 6, 60, true},
    {"SU-06", "SUP", "Deposito tavole", 5, 60, true},
    {"SU-07", "SUP", "Deposito tavole", 0, 60, true},
    {"GO-02", "Gommone 40 CV", "Pontile sud", 3, 240, true},
    {"VE-01", "Barca a vela", "Pontile sud", 2, 180, true},
    {"VE-02", "Barca a vela", "Pontile sud", 0, 180, false},
};

const char* kCustomers[] = {"Marco Bianchi",   "Giulia Rossi",     "Luca Esposito",
                            "Francesca Russo", "Alessandro Ferri", "Chiara Romano",
                            "Davide Colombo",  "Sara Ricci",       "Matteo Marino",
                            "Elena Greco",     "Paolo Bruno",      "Anna Gallo"};

// Writes one card per kFleet entry, numbered from 1 in table order, each set available with the
// same price and document text.
void writeFleet() {
    FleetFile file;
    file.openForWriting();
    qint64 n = 0;
    for (const Craft& c : kFleet) {
        TScheda card;
        card.Scheda = TScheda::numberFor(++n);
        card.Codice = QString::fromUtf8(c.codice);
        card.Tipo = QString::fromUtf8(c.tipo);
        card.Utilizzo = QStringLiteral("€ 20,00 l'ora");
        card.Luogo = QString::fromUtf8(c.luogo);
        card.Persone = QStringLiteral("Documento d'identità");
        card.Stato = QStringLiteral("Disponibile");
        // Sì only for the two entries marked not rentable, MJ-03 and VE-02.
        card.Smarrita = c.rentable ? QStringLiteral("No") : QString::fromUtf8("Sì");
        file.append(card);
    }
    file.close();
}

// A summer from June to mid-September: busier at weekends and in August, most pick-ups in
// the late morning and mid-afternoon; returns confirmed in any order, so the file is in no
// date order. A few returns as the desk sometimes types them: a word for a date, a date
// before the pick-up, a night at sea.
void writeHistory() {
    // The fixed seed gives the same rentals on every run, so the fixed indices patched below hit
    // the same entries each time.
    QRandomGenerator random(2025);
    int total = 0;
    for (const Craft& c : kFleet)
        total += c.weight;
    QList<TNoleggio> rentals;
    const QDate first(2025, 6, 1), last(2025, 9, 15);
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        const bool weekend = day.dayOfWeek() >= 6;
        // The season factor follows a sine over the 107 days: 0.45 on 1 June (d = 0), about 1.0 at
        // d = 53, and back near 0.45 by 15 September. 1 June 2025 is a Sunday, so it gets
        // lround(34 × 0.45) = 15 rentals plus 0 to 4.
        const double season = 0.45 + 0.55 * std::sin(M_PI * first.daysTo(day) / 107.0);
        const int count = int(std::lround((weekend ? 34 : 20) * season)) + int(random.bounded(5));
        for (int i = 0; i < count; ++i) {
            // Weighted pick: each weight is subtracted until pick falls under one. With pick 20,
            // MJ-01 leaves 11, MJ-02 leaves 3, MJ-03 (0) leaves 3, and CA-07 (6) is chosen. A zero
            // weight can never be chosen because pick never drops below zero.
            int pick = int(random.bounded(total));
            const Craft* craft = &kFleet[0];
            for (const Craft& c : kFleet) {
                if (pick < c.weight) {
                    craft = &c;
                    break;
                }
                pick -= c.weight;
            }
            // Repeats weight the hours: 11 is drawn 3 times in 14, and 13 never.
            static const int hours[] = {9, 10, 10, 11, 11, 11, 12, 14, 15, 15, 16, 16, 17, 18};
            const int hour = hours[random.bounded(int(std::size(hours)))];
            // 0 to 55 in steps of 5.
            const int minute = int(random.bounded(12)) * 5;
            // From half the usual time up to one and a half times it, less a minute: 60 gives 30
            // to 89 minutes. The return date comes from back, so a long late rental can end on the
            // next day.
            const int length = craft->minutes / 2 + int(random.bounded(craft->minutes));
            const QDateTime out(day, QTime(hour, minute));
            const QDateTime back = out.addSecs(qint64(length) * 60);
            TNoleggio r;
            r.Codice = QString::fromUtf8(craft->codice);
            // The desk types some types as it pleases.
            const QString type = QString::fromUtf8(craft->tipo);
            // On average one type in nine is written in lower case.
            r.Tipo = random.bounded(9) == 0 ? type.toLower() : type;
            r.Utilizzo = QStringLiteral("€ 20,00 l'ora");
            r.Luogo = QString::fromUtf8(craft->luogo);
            r.Persone = QStringLiteral("Documento d'identità");
            r.PersonaRit =
                QString::fromUtf8(kCustomers[random.bounded(int(std::size(kCustomers)))]);
            r.PersonaRic = r.PersonaRit;
            r.DataRit = out.date().toString(QStringLiteral("dd/MM/yyyy"));
            r.OraRit = out.time().toString(QStringLiteral("HH:mm"));
            r.DataRic = back.date().toString(QStringLiteral("dd/MM/yyyy"));
            r.OraRic = back.time().toString(QStringLiteral("HH:mm"));
            rentals.append(r);
        }
    }
    // These hand-made returns sit at fixed indices, and the fixed seed keeps them on the same
    // rentals.
    rentals[40].DataRic = QStringLiteral("ieri");
    rentals[700].DataRic = QStringLiteral("12 luglio");
    // Keeps the dd/MM/ of the pick-up and sets the year to 2024, so the return comes before the
    // pick-up.
    rentals[1200].DataRic = rentals[1200].DataRit.left(6) + QStringLiteral("2024");
    // The return moves to the day after the pick-up.
    rentals[1500].DataRic = QDate::fromString(rentals[1500].DataRit, QStringLiteral("dd/MM/yyyy"))
                                .addDays(1)
                                .toString(QStringLiteral("dd/MM/yyyy"));
    // Returns are confirmed in any order: the file follows no date.
    for (qsizetype i = rentals.size() - 1; i > 0; --i)
        rentals.swapItemsAt(i, random.bounded(int(i + 1)));
    HistoryFile file;
    file.openForWriting();
    for (const TNoleggio& r : rentals)
        file.append(r);
    file.close();
}

} // namespace

ONDERIA_SHOTS(stats) {
    // The day after the season's last date, 15 September.
    Clock::setFixed(QDateTime(QDate(2025, 9, 16), QTime(18, 45, 10)));
    writeFleet();
    writeHistory();

    {
        TfrmRiepilogo summary(nullptr);
        // The summary and the figures below use the same 1 June to 15 September span.
        summary.load(QStringLiteral("01/06/2025"), QStringLiteral("15/09/2025"));
        TfrmStatistiche screen(&summary,
                               StatsSource::figures(*summary.model(), QStringLiteral("01/06/2025"),
                                                    QStringLiteral("15/09/2025")));
        const char* pages[] = {"stats-season", "stats-hours", "stats-types", "stats-craft"};
        // One PNG per tab, in tab order 0 to 3, named from pages.
        for (int i = 0; i < 4; ++i) {
            screen.tabGrafici->setCurrentIndex(i);
            ctx.save(&screen, QString::fromLatin1(pages[i]));
        }
        screen.hide();

        // The printed statistics: the first two pages.
        Printing::Test::toPdf(ctx.programFolder);
        screen.cmdStampaClick();
        const QStringList files = Printing::Test::files();
        Printing::Test::toPdf(QString());
        if (!files.isEmpty()) {
            // Pages 1 and 2 of the first printed file become separate PNGs.
            ctx.savePdfPage(files.first(), QStringLiteral("stats-printed-1"), 1);
            ctx.savePdfPage(files.first(), QStringLiteral("stats-printed-2"), 2);
        }
    }
    {
        // One month: a column a day.
        TfrmRiepilogo summary(nullptr);
        // August alone: 31 days.
        summary.load(QStringLiteral("01/08/2025"), QStringLiteral("31/08/2025"));
        TfrmStatistiche screen(&summary,
                               StatsSource::figures(*summary.model(), QStringLiteral("01/08/2025"),
                                                    QStringLiteral("31/08/2025")));
        ctx.save(&screen, QStringLiteral("stats-august"));
        screen.hide();
    }
    Clock::setFixed(QDateTime());
}
