#pragma once
#include <QByteArray>
#include <QString>

class QFile;

// The bytes of a return's journal (see PendingReturn, which keeps one while its return runs):
// entries of magic, tag, payload size, payload and checksum, written one after the other.
// This is the low half, that the fleet file needs too: whoever finishes a card's rewrite from
// its redo file marks the journal that waits for it, without knowing anything else of returns.
namespace ReturnJournal {

// What a journal's bytes say, read up to the first entry that is torn or unknown.
struct Journal {
    bool begun = false;
    qint64 position = 0;
    QByteArray before, after, rental;
    bool written = false;
    bool confirmed = false;
    qint64 historyCount = 0;
    QByteArray confirmedRental;
    qsizetype wholeBytes = 0; // up to the end of the last whole entry
    // Bytes that are no beginning of a journal of this program (not merely cut short), or
    // damage past its last whole entry: left as they are.
    bool foreign = false;
};

Journal parse(const QByteArray& bytes);
// The bytes of one entry: magic, tag, payload size (decimal, 8), payload, checksum.
QByteArray entry(char tag, const QByteArray& payload);
// Writes one entry at `end` (over anything after it), on the disk, tried twice; moves `end` past
// it. Raises FileError.
void writeEntry(QFile& file, const QString& path, qsizetype& end, char tag,
                const QByteArray& payload);

// The "written" mark, by whoever finishes the card's rewrite from its redo file, unless the
// journal is gone or marked already. Raises FileError when it cannot be marked.
void markWritten(const QString& path);

} // namespace ReturnJournal
