#pragma once
#include "rentals/ExpectedReturn.h"

#include <QDateTime>
#include <QString>

#include <vector>

// The craft at sea as the board shows them: read from the fleet file and the file of expected
// returns in one pass each, then put in the board's order for a moment in time.
namespace BoardRows {

// One craft out, as the files hold it.
struct Craft {
    qint64 position = 0;
    QString code, type, customer;
    QString pickUpDate, pickUpTime; // the card's "dd/mm/yyyy" and "hh:mm"
    QDateTime pickUp;               // invalid when the card's texts do not name a moment
    QDateTime expected;             // invalid: no expected return
};

// What one reading of the files found.
struct Snapshot {
    std::vector<Craft> craft; // in file order
    // The file of expected returns was refused (another program's, or damaged): the craft are
    // listed without expected returns, and the board names the file.
    QString badFile;
};

// Reads the fleet file under its shared lock (let go at once) and the expected returns of the
// craft out; creates no file. Raises FileError (ArchiveBusy, BadFile of the fleet) when the
// fleet cannot be read; a busy or unreadable file of expected returns raises too.
Snapshot read();

// A craft out at a given moment.
struct Row {
    Craft craft;
    qint64 minutesOut = -1; // -1: unknown pick-up
    qint64 minutesLeft = 0; // before the expected return; negative once late
    ExpectedReturn::Tone tone = ExpectedReturn::Tone::None;
    QString state; // empty when no return is expected
    bool late() const { return tone == ExpectedReturn::Tone::Late; }
};

// The rows at `now`: late ones first (most overdue first), then those expected back (soonest
// first), then the others (longest out first); the code, then the card's position, break ties.
std::vector<Row> rowsAt(const std::vector<Craft>& craft, const QDateTime& now);

// "12 mezzi in mare, 2 in ritardo"; "1 mezzo in mare, 0 in ritardo"; "Nessun mezzo in mare".
QString summary(const std::vector<Row>& rows);

// The row's texts as the board's columns and the printed list show them.
QString pickUpText(const Row& row);   // "05/07/2025 14:07"
QString timeOutText(const Row& row);  // "2:15"
QString expectedText(const Row& row); // "05/07/2025 16:30", empty when none
// One printed line per craft, with a heading line first.
QStringList printedLines(const std::vector<Row>& rows);

} // namespace BoardRows
