/*
 * Defines the layout of the expected-return record and how its bytes are packed, unpacked and
 * checked. kFields maps each member to an offset and a capacity. toBytes and fromBytes hand that
 * one table to the shared record helpers, and plausible judges raw bytes with it. plausible then
 * adds its own checks on the card number and on the form of the dates and times. belongsTo ties a
 * stored entry to one pick-up by comparing the number, date, time and customer.
 */
#include "store/TRientro.h"

#include "store/TScheda.h"

#include <algorithm>

namespace {
using F = FieldDef<TRientro>;
// Each field is a length byte followed by its capacity in bytes, so each offset is the previous
// offset plus its capacity plus one. Scheda takes bytes 0 to 5, DataRit starts at 6, and OraPrev
// at 85 ends at 85+1+5 = 91, the record size.
constexpr F kFields[] = {
    {"Scheda", 0, 5, &TRientro::Scheda},       {"DataRit", 6, 10, &TRientro::DataRit},
    {"OraRit", 17, 5, &TRientro::OraRit},      {"PersonaRit", 23, 50, &TRientro::PersonaRit},
    {"DataPrev", 74, 10, &TRientro::DataPrev}, {"OraPrev", 85, 5, &TRientro::OraPrev},
};

// Every listed position must lie inside text.
bool digits(QByteArrayView text, std::initializer_list<int> at) {
    for (const int i : at)
        if (text.at(i) < '0' || text.at(i) > '9')
            return false;
    return true;
}

// A stored date or time field: empty, or of its exact form ("dd/mm/yyyy", "hh:mm"). Only the
// bytes the piece holds are judged.
bool formed(const char* bytes, qsizetype size, const F& f) {
    // A field that starts past the bytes present is not judged, because an append cut short may
    // not have reached it.
    if (f.offset >= size)
        return true;
    const int length = static_cast<unsigned char>(bytes[f.offset]);
    if (length == 0)
        return true;
    // A non-empty field must be exactly full: 10 characters for a date, 5 for a time.
    if (length != f.capacity)
        return false;
    // Only the bytes present are compared: if only "12/0" of a date is left, it passes because
    // every byte it has fits the form.
    const QByteArrayView text(bytes + f.offset + 1,
                              std::min<qsizetype>(length, size - f.offset - 1));
    const QByteArray form =
        f.capacity == 10 ? QByteArrayLiteral("dd/dd/dddd") : QByteArrayLiteral("dd:dd");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char want = form.at(i);
        if (want == 'd' ? !digits(text, {int(i)}) : text.at(i) != want)
            return false;
    }
    return true;
}

} // namespace

std::span<const FieldDef<TRientro>> TRientro::fields() {
    return kFields;
}

QByteArray TRientro::toBytes() const {
    return packRecord<TRientro>(*this, kFields, kSize);
}

TRientro TRientro::fromBytes(const char* bytes) {
    return unpackRecord<TRientro>(bytes, kFields);
}

bool TRientro::plausible(const char* bytes, qsizetype size, qint64 position) {
    if (!fieldsFit<TRientro>(bytes, size, kFields))
        return false;
    if (size <= 0 || bytes[0] == 0) // no entry: nothing else is written
        return std::all_of(bytes, bytes + size, [](char c) { return c == 0; });
    // The stored number is the length byte 5 followed by the card's number for this position; a
    // piece shorter than that only has to match its start.
    const QByteArray number = QByteArray(1, '\x05') + TScheda::numberFor(position).toLatin1();
    if (!number.startsWith(QByteArrayView(bytes, std::min<qsizetype>(size, number.size()))))
        return false;
    // Only the dates (capacity 10) and the two times (capacity 5, not at offset 0, which is the
    // number) are checked for form; PersonaRit is free text.
    for (const F& f : kFields)
        if (f.capacity == 10 || (f.capacity == 5 && f.offset != 0))
            if (!formed(bytes, size, f))
                return false;
    return true;
}

bool TRientro::belongsTo(qint64 position, const QString& dataRit, const QString& oraRit,
                         const QString& personaRit) const {
    return !isEmpty() && Scheda == TScheda::numberFor(position) && DataRit == dataRit &&
           OraRit == oraRit && PersonaRit == personaRit;
}
