/*
 * Keeps one TRientro per card at the card's position, in a RecordFile whose records are checked by
 * TRientro::plausible. Readers open it only when it exists; writers rewrite an entry in place or
 * extend the file, filling any gap with zeroed records.
 */
#include "store/ExpectedReturnsFile.h"

#include "store/ProgramFolder.h"
#include "store/StoreError.h"

#include <QFileInfo>

QString ExpectedReturnsFile::path() {
    return ProgramFolder::file(QString::fromLatin1(kFileName));
}

ExpectedReturnsFile::ExpectedReturnsFile() : file_(path(), kRecordSize, &TRientro::plausible) {}

bool ExpectedReturnsFile::openForReading() {
    if (!QFileInfo::exists(path()))
        return false;
    file_.openOrCreate(RecordFile::Lock::Shared);
    return true;
}

TRientro ExpectedReturnsFile::readAt(qint64 position) {
    // A position past the last record gives a default entry rather than a read error.
    if (position > file_.count())
        return {};
    return TRientro::fromBytes(file_.readAt(position));
}

void ExpectedReturnsFile::put(qint64 position, const TRientro& entry) {
    const QByteArray bytes = entry.toBytes();
    // The form is checked before any write, so a rejected entry leaves the file untouched.
    if (position < 1 || !TRientro::plausible(bytes.constData(), bytes.size(), position))
        throw FileError(QStringLiteral("no entry of its form for card %1").arg(position));
    const qint64 n = file_.count();
    if (position <= n) {
        file_.rewriteAt(position, bytes);
        return;
    }
    // For example, with 3 records and a put at 6, records 4 and 5 are zero-filled and sent
    // together with the entry in one append.
    QByteArray records((position - n - 1) * kRecordSize, '\0');
    records.append(bytes);
    file_.appendRecords(records);
}

void ExpectedReturnsFile::scan(const std::function<bool(qint64, const TRientro&)>& visit) {
    // Decodes each raw record; the visitor's false answer stops the underlying scan.
    file_.scan([&](qint64 position, const char* bytes) {
        return visit(position, TRientro::fromBytes(bytes));
    });
}
