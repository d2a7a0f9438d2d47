#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

// The expected return of a craft out: how the user gives it (a duration after the pick-up, or
// a time of day), how it is kept (a date text and a time text) and what the board says of it.
namespace ExpectedReturn {

// The drop-down's items: "30 minuti", "1 ora", "2 ore", "3 ore", "4 ore".
const QStringList& durationItems();
// The hint under the field and its accessible description.
inline const QString kHint =
    QStringLiteral("Una durata dall'ora del ritiro oppure un orario hh:mm; vuoto: nessun rientro "
                   "previsto.");

// What a text typed or chosen in the field names, for a pick-up at `pickUp`.
struct Reading {
    bool empty = false; // nothing given: no expected return
    bool readable = false;
    QDateTime moment; // when readable and not empty
};
// A duration of the list after the pick-up, or a time hh:mm (also h:mm, and "." for ":") on
// the pick-up day; a time not later than the pick-up means the next day. Texts are trimmed.
Reading read(const QString& text, const QDateTime& pickUp);

// A moment from its stored texts ("dd/mm/yyyy", "hh:mm"); invalid when either is unreadable.
QDateTime moment(const QString& date, const QString& time);
QString dateText(const QDateTime& moment); // "dd/mm/yyyy"
QString timeText(const QDateTime& moment); // "hh:mm"
// The expected return as the field shows it again: its time of day (read back as the same
// moment, since it lies within a day after the pick-up).
QString fieldText(const QDateTime& expected);

// The field: a drop-down edit that takes the list's durations or a typed time.
QComboBox* makeField(QWidget* parent);

// A moment as whole minutes of the wall clock (seconds dropped), as the desk reads times: cheap
// to compare for thousands of rows, with no time zone to consult.
qint64 wallMinute(const QDateTime& moment);
// Whole minutes of the wall clock from `from` to `to`.
qint64 minutesBetween(const QDateTime& from, const QDateTime& to);
// "25 min", "1 h", "1 h 05 min".
QString span(qint64 minutes);
// A time out as "h:mm" ("0:45", "26:05").
QString hoursMinutes(qint64 minutes);

// The state a craft out is in, by minutes left before its expected return.
enum class Tone { None, Soon, Late };
inline constexpr int kSoonMinutes = 15;
Tone toneOf(qint64 minutesLeft);
// "In ritardo di 25 min", "Rientro tra 10 min", "Rientro previsto ora".
QString stateText(qint64 minutesLeft);

} // namespace ExpectedReturn

namespace ExpectedReturn {

// Keeps the expected return of the pick-up that the card at `position` holds (`pickUpDate`,
// `pickUpTime`, `customer` as the card stores them); an invalid moment keeps "none expected".
// Takes the file's exclusive lock for the write. Raises FileError (BadFile for a file of
// expected returns that is not of this program: it is left as it is).
void keep(qint64 position, const QString& pickUpDate, const QString& pickUpTime,
          const QString& customer, const QDateTime& expected);

// The same from the board, only while the card still holds that pick-up (read under the fleet
// file's shared lock, kept until the entry is written); false, and nothing written, when the
// craft was returned or rented out again meanwhile.
bool keepWhileOut(qint64 position, const QString& pickUpDate, const QString& pickUpTime,
                  const QString& customer, const QDateTime& expected);

// Messages.
inline const QString kUnreadable = QStringLiteral(
    "Attenzione: il rientro previsto non è leggibile.\n\r\n\rScegliere una durata dall'elenco "
    "oppure scrivere un orario nel formato hh:mm (per esempio 18:30).");
inline const QString kNotKept = QStringLiteral(
    "Il ritiro del mezzo è stato registrato con successo, ma non è stato possibile salvare il "
    "rientro previsto.\n\r\n\rÈ possibile indicarlo in seguito dal quadro Mezzi in mare.");
// %1: the file's name.
inline const QString kNotKeptBadFile = QStringLiteral(
    "Il ritiro del mezzo è stato registrato con successo, ma il rientro previsto non è stato "
    "salvato: il file %1 della cartella di installazione del programma è danneggiato o non è nel "
    "formato previsto.\n\r\n\rIl file non è stato modificato.");
inline const QString kNoLongerOut = QStringLiteral(
    "Attenzione: il mezzo non risulta più in mare, perché è stato riconsegnato o ritirato di "
    "nuovo da un'altra postazione.\n\r\n\rIl quadro dei mezzi in mare è stato aggiornato.");

} // namespace ExpectedReturn
