#include "store/PendingReturn.h"

#include "store/Durable.h"
#include "store/FileLock.h"
#include "store/FleetFile.h"
#include "store/HistoryFile.h"
#include "store/ProgramFolder.h"
#include "store/ReturnJournal.h"
#include "store/StoreError.h"
#include "store/TScheda.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <optional>

namespace {

const QString kPrefix = QStringLiteral("Riconsegna_in_corso_");
const QString kSuffix = QStringLiteral(".dat");
constexpr int kNumber = 20; // a count or position, as decimal text

QByteArray number(qint64 n) {
    return QByteArray::number(n).rightJustified(kNumber, '0');
}

} // namespace

PendingReturn::PendingReturn(const QString& path) : file_(path), path_(path) {}

PendingReturn::~PendingReturn() {
    file_.close();
}

std::unique_ptr<PendingReturn> PendingReturn::begin(qint64 position, const QByteArray& cardBefore,
                                                    const QByteArray& cardAfter,
                                                    const TNoleggio& rental) {
    const QString id = QUuid::createUuid().toString(QUuid::Id128).left(16);
    const QString path = ProgramFolder::file(kPrefix + id + kSuffix);
    std::unique_ptr<PendingReturn> pending(new PendingReturn(path));
    Durable::step(Durable::Step::Write, path);
    if (!Durable::openFile(pending->file_,
                           QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered))
        throw FileError(QStringLiteral("cannot create %1").arg(path));
    try {
        // A start-up on another workstation may have taken the empty journal for a dead one
        // in the moment before it was locked here: then it is no longer at its name.
        if (!FileLock::tryAcquire(pending->file_, FileLock::Mode::Exclusive) ||
            !FileLock::stillAt(pending->file_, path))
            throw FileError(QStringLiteral("cannot lock %1").arg(path));
        Durable::syncFolder(ProgramFolder::path());
        pending->writeEntry('B', number(position) + cardBefore + cardAfter + rental.toBytes());
    } catch (...) {
        pending->remove();
        throw;
    }
    return pending;
}

void PendingReturn::writeEntry(char tag, const QByteArray& payload) {
    ReturnJournal::writeEntry(file_, path_, end_, tag, payload);
}

QString PendingReturn::name() const {
    return QFileInfo(path_).fileName();
}

void PendingReturn::release() {
    file_.close();
}

void PendingReturn::cardWritten() {
    writeEntry('W', QByteArray());
}

bool PendingReturn::remove() {
    // Removed while still locked (on Windows the handle allows it: FILE_SHARE_DELETE): a
    // start-up elsewhere that judged it dead must not see it unlocked and still named, while it
    // is still in use here.
    const bool removed = Durable::remove(path_);
    file_.close();
    Durable::syncFolder(ProgramFolder::path());
    return removed;
}

void PendingReturn::abandon() {
    // A journal that stays says only "begun": the next start-up drops it.
    remove();
}

qint64 PendingReturn::completeWith(const QByteArray& rental, qint64 knownCount) {
    HistoryFile history;
    history.openForWriting();
    const qint64 n = history.count();
    // Appended before: a start-up that finishes a journal may itself be stopped after the append.
    if (knownCount >= 0 && n > knownCount && history.readBytesAt(knownCount + 1) == rental) {
        history.close();
        return knownCount + 1;
    }
    writeEntry('C', number(n) + rental);
    const qint64 at = history.appendBytes(rental);
    history.close();
    return at;
}

qint64 PendingReturn::complete(const TNoleggio& rental) {
    const qint64 at = completeWith(rental.toBytes(), -1);
    // The rental is in the history: a journal that stays is finished again harmlessly, since its
    // confirmation names the history's count.
    remove();
    return at;
}

QStringList PendingReturn::pendingFiles() {
    QStringList files;
    const QDir folder(ProgramFolder::path());
    for (const QString& name :
         folder.entryList({kPrefix + QLatin1Char('*') + kSuffix}, QDir::Files, QDir::Name))
        files.append(folder.filePath(name));
    return files;
}

void PendingReturn::recoverAll() {
    // A card rewrite cut short marks its journal when it is finished.
    try {
        FleetFile::finishInterruptedRewrite();
    } catch (const std::exception&) {
        // Still held by a desk at work, or not to be written to: each journal is judged below
        // by its own mark and by the redo file that may name it.
    }
    for (const QString& path : pendingFiles()) {
        try {
            PendingReturn pending(path);
            if (!Durable::openFile(pending.file_, QIODevice::ReadWrite | QIODevice::ExistingOnly |
                                                      QIODevice::Unbuffered))
                continue;
            if (!FileLock::tryAcquire(pending.file_, FileLock::Mode::Exclusive))
                continue; // a return still running on this or another workstation
            if (!FileLock::stillAt(pending.file_, path))
                continue; // finished meanwhile
            const Journal j = parse(pending.file_.readAll());
            if (j.foreign)
                continue; // not ours: left as it is
            pending.end_ = j.wholeBytes;
            // Only the journal's own word counts, never the card as it is now: without its mark
            // the card was never rewritten. A redo file that still names it (finished above,
            // but written since by a return that could not mark it) decides the rewrite too.
            bool written = j.written;
            if (!written && FleetFile::rewriteWaitingFor() == QFileInfo(path).fileName()) {
                pending.writeEntry('W', QByteArray());
                written = true;
            }
            if (written) {
                if (j.confirmed)
                    pending.completeWith(j.confirmedRental, j.historyCount);
                else
                    pending.completeWith(j.rental, -1);
            }
            pending.remove();
        } catch (const std::exception&) {
            // Left for the next start.
        }
    }
}
