#pragma once
#include "store/Record.h"

#include <QByteArray>
#include <QString>

#include <span>

// The expected return of one craft out: a 91-byte record of 6 short text fields in the file of
// expected returns, at the card's own position. It belongs to one pick-up only (the card's
// number, the pick-up's date, time and customer), so it never attaches itself to a later rental
// of the same craft. A record of zeros holds no entry.
struct TRientro {
    static constexpr int kSize = 91;

    QString Scheda;     // the number of the card at this position ("00042")
    QString DataRit;    // the pick-up it belongs to: "dd/mm/yyyy"
    QString OraRit;     // "hh:mm"
    QString PersonaRit; // the customer who took the craft out
    QString DataPrev;   // the expected return, "dd/mm/yyyy"; empty: none expected
    QString OraPrev;    // "hh:mm"

    static std::span<const FieldDef<TRientro>> fields();
    // Whether `size` bytes look like the record at `position`, or like the start of it that an
    // append cut short left: zeros (no entry), or the card's number and dates and times of
    // their own form.
    static bool plausible(const char* bytes, qsizetype size, qint64 position);
    QByteArray toBytes() const;
    static TRientro fromBytes(const char* bytes);
    static TRientro fromBytes(const QByteArray& bytes) { return fromBytes(bytes.constData()); }
    bool operator==(const TRientro&) const = default;

    bool isEmpty() const { return Scheda.isEmpty(); }
    // Whether this entry belongs to the pick-up a card at `position` holds now.
    bool belongsTo(qint64 position, const QString& dataRit, const QString& oraRit,
                   const QString& personaRit) const;
};
