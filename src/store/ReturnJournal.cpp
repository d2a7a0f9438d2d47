#include "store/ReturnJournal.h"

#include "store/Checksum.h"
#include "store/Durable.h"
#include "store/FileLock.h"
#include "store/StoreError.h"
#include "store/TNoleggio.h"
#include "store/TScheda.h"

#include <QFile>

namespace ReturnJournal {

namespace {

constexpr int kNumber = 20; // a count or position, as decimal text

// Entry: magic, tag, payload size (decimal, 8), payload, checksum (16 hex digits).
const QByteArray kMagic = QByteArrayLiteral("ONDRIC");
constexpr int kHead = 6 + 1 + 8;
constexpr int kTail = 16;

} // namespace

Journal parse(const QByteArray& bytes) {
    Journal j;
    qsizetype at = 0;
    while (at + kHead + kTail <= bytes.size()) {
        if (bytes.mid(at, 6) != kMagic)
            break;
        const char tag = bytes.at(at + 6);
        bool ok = false;
        const qint64 size = bytes.mid(at + 7, 8).toLongLong(&ok);
        if (!ok || size < 0 || at + kHead + size + kTail > bytes.size())
            break;
        const QByteArray payload = bytes.mid(at + kHead, size);
        const QByteArray sum = bytes.mid(at + kHead + size, kTail);
        if (sum != journalChecksum(bytes.constData() + at, kHead + size))
            break;
        const qsizetype next = at + kHead + size + kTail;
        if (tag == 'B' && !j.begun &&
            payload.size() == kNumber + 2 * TScheda::kSize + TNoleggio::kSize) {
            j.begun = true;
            j.position = payload.left(kNumber).toLongLong();
            j.before = payload.mid(kNumber, TScheda::kSize);
            j.after = payload.mid(kNumber + TScheda::kSize, TScheda::kSize);
            j.rental = payload.mid(kNumber + 2 * TScheda::kSize);
        } else if (tag == 'W' && j.begun) {
            j.written = true;
        } else if (tag == 'C' && j.begun && payload.size() == kNumber + TNoleggio::kSize) {
            j.confirmed = true;
            j.historyCount = payload.left(kNumber).toLongLong();
            j.confirmedRental = payload.mid(kNumber);
        } else {
            break;
        }
        at = next;
        j.wholeBytes = at;
    }
    if (!j.begun && !bytes.isEmpty()) {
        // The first entry cut short is a return that never reached its card; anything else is
        // not ours to delete.
        const qsizetype first = kHead + kNumber + 2 * TScheda::kSize + TNoleggio::kSize + kTail;
        const QByteArray head = kMagic + QByteArray("B");
        j.foreign = bytes.size() >= first || !head.startsWith(bytes.left(head.size()));
    } else if (j.begun) {
        // Only the last entry can be torn (by a power cut while it was written); more bytes
        // than the longest entry after the last whole one are damage, which may hide a mark.
        const qsizetype longest = kHead + kNumber + TNoleggio::kSize + kTail;
        j.foreign = bytes.size() - j.wholeBytes > longest;
    }
    return j;
}

QByteArray entry(char tag, const QByteArray& payload) {
    QByteArray entry = kMagic;
    entry.append(tag);
    entry.append(QByteArray::number(payload.size()).rightJustified(8, '0'));
    entry.append(payload);
    entry.append(journalChecksum(entry.constData(), entry.size()));
    return entry;
}

void writeEntry(QFile& file, const QString& path, qsizetype& end, char tag,
                const QByteArray& payload) {
    const QByteArray bytes = entry(tag, payload);
    // Tried twice, each time after the last whole entry: a torn or unsynced try is written over.
    for (int attempt = 0;; ++attempt) {
        try {
            if (file.size() > end && !file.resize(end))
                throw FileError(QStringLiteral("cannot cut %1").arg(path));
            Durable::step(Durable::Step::Write, path);
            if (!file.seek(end) || file.write(bytes) != bytes.size())
                throw FileError(QStringLiteral("cannot write %1").arg(path));
            Durable::syncFile(file, path);
            end += bytes.size();
            return;
        } catch (const FileError&) {
            if (attempt == 1)
                throw;
        }
    }
}

void markWritten(const QString& path) {
    QFile file;
    file.setFileName(path);
    if (!Durable::openFile(file,
                           QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return; // completed or abandoned: nothing waits for the card any more
    const bool mine = FileLock::tryAcquire(file, FileLock::Mode::Exclusive);
    const Journal j = parse(file.readAll());
    if (j.written || j.foreign)
        return; // a damaged journal is left as it is, for someone to look at
    // Its return still runs and has not marked it: that desk holds the fleet file's lock until
    // it has, so a redo file naming it cannot be left behind by it unmarked and still held.
    if (!mine || !j.begun)
        throw FileError(QStringLiteral("cannot mark %1").arg(path));
    qsizetype end = j.wholeBytes;
    writeEntry(file, path, end, 'W', QByteArray());
}

} // namespace ReturnJournal
