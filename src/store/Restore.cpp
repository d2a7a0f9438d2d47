#include "store/Restore.h"

#include "store/Archive.h"
#include "store/Checksum.h"
#include "store/Durable.h"
#include "store/FileLock.h"
#include "store/FleetFile.h"
#include "store/HistoryFile.h"
#include "store/ProgramFolder.h"
#include "store/RecordFile.h"
#include "store/Recovery.h"
#include "store/SafetyCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

// The journal's one entry, written whole once everything is staged and the old archive is put
// aside: from then on the restore is decided. A piece of it is no mark.
const QByteArray kMark = QByteArrayLiteral("ONDRIPRISTINO1 deciso\n");

QString journalPath() {
    return ProgramFolder::file(QString::fromLatin1(Restore::kJournalName));
}

QString stagingPath() {
    return ProgramFolder::file(QString::fromLatin1(Restore::kStagingName));
}

// The copy's files as they wait, checked, to be put in place.
QString stagedPath() {
    return QDir(stagingPath()).filePath(QStringLiteral("Copia"));
}

QString attachmentsPrefix() {
    return QString::fromLatin1(Archive::kAttachments) + QLatin1Char('/');
}

// The files of a copy that a restore puts back.
bool restored(const QString& name) {
    return Archive::recordFile(name) || name == Archive::passwordStore() ||
           Archive::isRedoFile(name) || Archive::isJournal(name) ||
           name.startsWith(attachmentsPrefix());
}

QByteArray readAll(const QString& path, qint64 from = 0, qint64 size = -1) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from))
        throw FileError(QStringLiteral("cannot read %1").arg(path));
    return size < 0 ? file.readAll() : file.read(size);
}

// Whether the piece of a record file at its two ends looks like its records, as an opening
// judges a file: the first record, the last one and a trailing piece.
bool endsFit(const Archive::RecordFileShape& shape, const QString& path, qint64 size) {
    if (shape.recordSize <= 0)
        return true;
    const qint64 n = size / shape.recordSize;
    if (n >= 1 &&
        !Archive::fits(shape, readAll(path, 0, shape.recordSize).constData(), shape.recordSize, 1))
        return false;
    const qint64 from = std::max<qint64>(0, (n - 1) * shape.recordSize);
    const QByteArray tail = readAll(path, from);
    return Archive::fits(shape, tail.constData(), tail.size(), n >= 1 ? n : 1);
}

// The journal that marks a restore. Its creator holds its lock from before anything is staged
// until everything is done, so a desk that finds it unlocked knows the restore was cut short.
class Journal {
public:
    Journal() : file_(journalPath()) {}
    // Creates and locks it; false when there is one already.
    bool create() {
        Durable::step(Durable::Step::Write, journalPath());
        if (!Durable::openFile(file_,
                               QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered))
            return false;
        // A start-up elsewhere may have taken the empty journal for a dead one in the moment
        // before it was locked here: then it is no longer at its name.
        if (!FileLock::tryAcquire(file_, FileLock::Mode::Exclusive) ||
            !FileLock::stillAt(file_, journalPath())) {
            file_.close();
            throw FileError(QStringLiteral("cannot lock %1").arg(journalPath()));
        }
        Durable::syncFolder(ProgramFolder::path());
        return true;
    }
    // Opens the one there and locks it, when nobody holds it any more.
    bool takeOver() {
        if (!Durable::openFile(file_, QIODevice::ReadWrite | QIODevice::ExistingOnly |
                                          QIODevice::Unbuffered))
            return false;
        if (!FileLock::tryAcquire(file_, FileLock::Mode::Exclusive) ||
            !FileLock::stillAt(file_, journalPath())) {
            file_.close();
            return false;
        }
        return true;
    }
    bool marked() {
        QFile file(journalPath());
        return file.open(QIODevice::ReadOnly) && file.readAll() == kMark;
    }
    void mark() {
        Durable::step(Durable::Step::Write, journalPath());
        if (!file_.seek(0) || file_.write(kMark) != kMark.size())
            throw FileError(QStringLiteral("cannot write %1").arg(journalPath()));
        Durable::syncFile(file_, journalPath());
    }
    // Removed while still locked, so nobody takes it for one cut short meanwhile.
    bool remove() {
        const bool removed = Durable::remove(journalPath());
        file_.close();
        Durable::syncFolder(ProgramFolder::path());
        return removed;
    }
    void close() { file_.close(); }

private:
    QFile file_;
};

void removeStaging() {
    QDir(stagingPath()).removeRecursively();
}

// Removes the staged files once their restore is over (its journal gone), under a journal of
// this desk's own: a restore that another desk begins meanwhile keeps its staged files, and
// none can begin while they go. Left for the next start when that journal cannot be had.
void dropStaging() {
    Journal cleaning;
    try {
        if (cleaning.create()) {
            removeStaging();
            cleaning.remove();
        }
    } catch (const FileError&) {
    }
}

// The optional files of the archive that the staged copy holds: created if need be.
QStringList stagedOptional() {
    QStringList names;
    for (const Archive::RecordFileShape& shape : Archive::recordFiles()) {
        const QString name = QString::fromLatin1(shape.name);
        if (shape.optional && QFileInfo::exists(QDir(stagedPath()).filePath(name)))
            names.append(name);
    }
    if (QFileInfo::exists(QDir(stagedPath()).filePath(Archive::passwordStore())))
        names.append(Archive::passwordStore());
    return names;
}

// The staged bytes written over the locked file, through its own handle: other desks waiting
// for its lock then read the new content from the file they hold.
void putInPlace(QFile& target, const QString& path, const QString& staged, CopyTracker* tracker) {
    QFile from(staged);
    if (!from.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("cannot read %1").arg(staged));
    Durable::step(Durable::Step::Write, path);
    if (!target.seek(0))
        throw FileError(QStringLiteral("cannot seek in %1").arg(path));
    QByteArray block(CopyWriter::blockFor(nullptr), Qt::Uninitialized);
    for (;;) {
        const qint64 n = from.read(block.data(), block.size());
        if (n < 0)
            throw FileError(QStringLiteral("cannot read %1").arg(staged));
        if (n == 0)
            break;
        if (target.write(block.constData(), n) != n)
            throw FileError(QStringLiteral("cannot write %1").arg(path));
        if (tracker)
            tracker->advance(n);
    }
    // The copy's file may be shorter than the one it replaces.
    if (target.size() > from.size() && !target.resize(from.size()))
        throw FileError(QStringLiteral("cannot cut %1").arg(path));
    Durable::syncFile(target, path);
}

void writeWhole(const QString& path, const QString& staged) {
    SafeFile out(path);
    out.open();
    out.write(readAll(staged));
    out.commit();
}

QStringList stagedNames(bool (*kind)(const QString&)) {
    QStringList names;
    for (const QString& name : QDir(stagedPath()).entryList(QDir::Files | QDir::Hidden))
        if (kind(name))
            names.append(name);
    return names;
}

// Makes the archive the staged copy, under the exclusive locks of all its files. Every step can
// be done again from the start: after a crash, the next desk does so.
QStringList apply(Archive::Locks& locks, CopyTracker* tracker) {
    const QDir staged(stagedPath());
    for (const Archive::RecordFileShape& shape : Archive::recordFiles()) {
        const QString name = QString::fromLatin1(shape.name);
        QFile* target = locks.file(name);
        const QString path = ProgramFolder::file(name);
        if (QFileInfo::exists(staged.filePath(name))) {
            if (!target)
                throw FileError(QStringLiteral("%1 not locked").arg(path));
            putInPlace(*target, path, staged.filePath(name), tracker);
        } else if (!shape.optional) {
            // Its staged copy gone (it never is while the journal is held): nothing is put in
            // its place, and the restore stays to be finished.
            throw FileError(QStringLiteral("no staged %1").arg(name));
        } else if (target && target->size() > 0) {
            // An optional file the copy did not have: emptied, as if it had never been used.
            Durable::step(Durable::Step::Write, path);
            if (!target->resize(0))
                throw FileError(QStringLiteral("cannot cut %1").arg(path));
            Durable::syncFile(*target, path);
        }
    }
    const QString store = Archive::passwordStore();
    if (QFileInfo::exists(staged.filePath(store))) {
        QFile* target = locks.file(store);
        if (!target)
            throw FileError(QStringLiteral("%1 not locked").arg(store));
        Durable::replaceLocked(*target, ProgramFolder::file(store),
                               readAll(staged.filePath(store)));
    }
    // The journals and redo files of the old archive go; those of the copy come.
    const QStringList journals = stagedNames(&Archive::isJournal);
    for (const QString& name : locks.journals())
        if (!journals.contains(name) && !Durable::remove(ProgramFolder::file(name)))
            throw FileError(QStringLiteral("cannot remove %1").arg(name));
    for (const QString& name : journals)
        writeWhole(ProgramFolder::file(name), staged.filePath(name));
    const QStringList redo = stagedNames(&Archive::isRedoFile);
    for (const QString& name : Archive::redoFiles())
        if (!redo.contains(name) && !Durable::remove(ProgramFolder::file(name)))
            throw FileError(QStringLiteral("cannot remove %1").arg(name));
    for (const QString& name : redo)
        writeWhole(ProgramFolder::file(name), staged.filePath(name));
    Durable::syncFolder(ProgramFolder::path());

    // The attachments are moved into the folder, each replacing its namesake; the others there
    // stay (a card of the copy never names them, and nothing is lost). Moved ones are gone from
    // the staging, so doing it again moves the rest.
    QStringList left;
    const QString stagedAttachments = staged.filePath(QString::fromLatin1(Archive::kAttachments));
    QDirIterator it(stagedAttachments, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir from(stagedAttachments);
    const QDir into(ProgramFolder::file(QString::fromLatin1(Archive::kAttachments)));
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = from.relativeFilePath(source);
        const QString target = into.filePath(relative);
        try {
            if (!QDir().mkpath(QFileInfo(target).absolutePath()))
                throw FileError(QStringLiteral("cannot create %1").arg(target));
            Durable::moveReplacing(source, target);
        } catch (const FileError&) {
            left.append(relative); // in use by another program: it stays as it was
        }
    }
    return left;
}

// The checksum of a file of `size` bytes; empty when it has another size or cannot be read.
QByteArray sumOf(const QString& path, qint64 size, CopyTracker* tracker = nullptr) {
    QFile file(path);
    if (QFileInfo(path).size() != size || !Durable::openFile(file, QIODevice::ReadOnly))
        return QByteArray();
    ContentSum sum;
    QByteArray block(CopyWriter::blockFor(nullptr), Qt::Uninitialized);
    qint64 n = 0;
    while ((n = file.read(block.data(), block.size())) > 0) {
        sum.add(block.constData(), n);
        if (tracker)
            tracker->advance(n);
    }
    return n < 0 ? QByteArray() : sum.hex();
}

} // namespace

Restore::Copy Restore::inspect(const QString& folder) {
    using Why = BadCopy::Why;
    const QDir dir(folder);
    const QString indexPath = dir.filePath(QString::fromLatin1(CopyIndex::kFileName));
    if (!QFileInfo(indexPath).isFile())
        throw BadCopy(Why::NotACopy, QString());
    std::optional<CopyIndex> index;
    try {
        index = CopyIndex::parse(readAll(indexPath));
    } catch (const FileError&) {
    }
    if (!index)
        throw BadCopy(Why::Damaged, QString::fromLatin1(CopyIndex::kFileName));
    Copy copy;
    copy.folder = folder;
    copy.index = *index;
    QStringList required = {Archive::passwordStore()};
    for (const Archive::RecordFileShape& shape : Archive::recordFiles())
        if (!shape.optional)
            required.append(QString::fromLatin1(shape.name));
    for (const QString& name : required)
        if (!index->find(name))
            throw BadCopy(Why::Missing, name);
    for (const CopyIndex::Entry& e : index->entries) {
        if (!restored(e.name))
            continue; // a file this program does not know: not brought back
        const QFileInfo file(dir.filePath(e.name));
        if (!file.isFile())
            throw BadCopy(Why::Missing, e.name);
        if (file.size() != e.size)
            throw BadCopy(Why::Damaged, e.name);
        if (const Archive::RecordFileShape* shape = Archive::recordFile(e.name)) {
            if (!endsFit(*shape, file.filePath(), e.size))
                throw BadCopy(Why::OtherShape, e.name);
        }
    }
    const QString store = Archive::passwordStore();
    const QByteArray storeBytes = readAll(dir.filePath(store));
    if (ContentSum::of(storeBytes) != index->find(store)->sum)
        throw BadCopy(Why::Damaged, store);
    if (!Archive::storeHoldsPassword(storeBytes))
        throw BadCopy(Why::OtherShape, store);
    copy.cards = index->find(QString::fromLatin1(FleetFile::kFileName))->size / TScheda::kSize;
    copy.rentals =
        index->find(QString::fromLatin1(HistoryFile::kFileName))->size / TNoleggio::kSize;
    return copy;
}

Restore::Counts Restore::current() {
    return {QFileInfo(FleetFile::path()).size() / TScheda::kSize,
            QFileInfo(HistoryFile::path()).size() / TNoleggio::kSize};
}

bool Restore::interrupted() {
    const QFileInfo journal(journalPath());
    return journal.exists() && journal.size() > 0;
}

void Restore::finishInterrupted() {
    if (!QFileInfo::exists(journalPath())) {
        // Done but for the staged files, or never begun: they are of no use to anyone.
        if (QFileInfo::exists(stagingPath()))
            dropStaging();
        return;
    }
    Journal journal;
    if (!journal.takeOver())
        return; // a restore still running, on this or another workstation
    Archive::Locks locks;
    try {
        if (journal.marked()) {
            locks.takeExclusive(stagedOptional());
            apply(locks, nullptr);
        }
    } catch (...) {
        journal.close();
        throw;
    }
    if (!journal.remove())
        throw FileError(QStringLiteral("cannot remove %1").arg(journalPath()));
    locks.release();
    dropStaging();
}

Restore::Outcome Restore::run(const Copy& copy, const QDateTime& moment,
                              const CopyProgress& progress) {
    using Why = BadCopy::Why;
    // One cut short before comes first; one running elsewhere makes this one wait its turn.
    finishInterrupted();
    Journal journal;
    if (!journal.create())
        throw ArchiveBusy(QStringLiteral("a restore runs on another workstation"));
    CopyTracker tracker(progress);
    Outcome outcome;
    Archive::Locks locks;
    bool decided = false;
    try {
        const QDir source(copy.folder);
        const QDir into(ProgramFolder::file(QString::fromLatin1(Archive::kAttachments)));
        // An attachment that is already there as the copy has it stays as it is: its file in
        // the copy is only read, to be sure the copy is whole.
        QList<CopyIndex::Entry> wanted, checked;
        for (const CopyIndex::Entry& e : copy.index.entries) {
            if (!restored(e.name))
                continue;
            const bool same =
                e.name.startsWith(attachmentsPrefix()) &&
                sumOf(into.filePath(e.name.mid(attachmentsPrefix().size())), e.size) == e.sum;
            (same ? checked : wanted).append(e);
            tracker.addTotal((same ? 1 : 2) * e.size);
        }
        const QStringList attachments = SafetyCopy::attachments();
        for (const QString& f : attachments)
            tracker.addTotal(2 * QFileInfo(ProgramFolder::file(f)).size());

        // The copy, checked file by file against its index, staged in the program folder.
        tracker.setPhase(CopyPhase::Reading);
        if (!QDir().mkpath(stagingPath()))
            throw FileError(QStringLiteral("cannot create %1").arg(stagingPath()));
        CopyWriter staged(stagedPath(), tracker);
        for (const CopyIndex::Entry& e : wanted) {
            const Archive::RecordFileShape* shape = Archive::recordFile(e.name);
            const std::optional<CopyWriter::Copied> copied =
                staged.copyFile(source.filePath(e.name), e.name, shape);
            if (!copied)
                throw BadCopy(Why::Missing, e.name);
            if (copied->entry.size != e.size || copied->entry.sum != e.sum)
                throw BadCopy(Why::Damaged, e.name);
            if (!copied->fits)
                throw BadCopy(Why::OtherShape, e.name);
        }
        for (const CopyIndex::Entry& e : checked) {
            if (!QFileInfo(source.filePath(e.name)).isFile())
                throw BadCopy(Why::Missing, e.name);
            if (sumOf(source.filePath(e.name), e.size, &tracker) != e.sum)
                throw BadCopy(Why::Damaged, e.name);
        }
        // Its redo files must be ones the archive can finish.
        for (const QString& name : stagedNames(&Archive::isRedoFile)) {
            const Archive::RecordFileShape* shape = Archive::recordFile(name.chopped(4));
            if (!shape || shape->recordSize <= 0)
                continue;
            try {
                RecordFile::redoOwner(QDir(stagedPath()).filePath(name.chopped(4)),
                                      shape->recordSize);
            } catch (const BadFile&) {
                throw BadCopy(Why::OtherShape, name);
            }
        }
        staged.verify();
        staged.keep();

        // The archive as it stands, put aside as a safety copy of its own: the attachments
        // first (never rewritten in place), then, under the exclusive locks of every file, the
        // rest as it is, damaged or not.
        tracker.setPhase(CopyPhase::Aside);
        CopyWriter aside(QDir(stagingPath()).filePath(QStringLiteral("Prima")), tracker);
        for (const QString& f : attachments)
            aside.copyFile(ProgramFolder::file(f), f);
        locks.takeExclusive(stagedOptional());
        const qint64 locked = SafetyCopy::lockedBytes(locks);
        tracker.addTotal(3 * locked);
        SafetyCopy::copyLocked(aside, locks, false);
        aside.verify();
        outcome.aside = ProgramFolder::file(SafetyCopy::freeName(
            ProgramFolder::path(), SafetyCopy::folderName(kAsidePrefix, moment)));
        aside.finish(moment, outcome.aside);

        // Decided: from here on it goes to its end, now or at the next opening.
        tracker.setPhase(CopyPhase::Replace);
        tracker.setCancellable(false);
        journal.mark();
        decided = true;
        outcome.attachmentsLeft = apply(locks, &tracker);
        if (!journal.remove())
            throw FileError(QStringLiteral("cannot remove %1").arg(journalPath()));
    } catch (...) {
        if (!decided) {
            locks.release();
            // A mark written but not known to be on the disk, that cannot be taken back either,
            // is seen by every desk: the restore is decided after all.
            if (journal.remove() || !journal.marked()) {
                journal.close();
                dropStaging();
                throw;
            }
        }
        // The next opening or start-up finishes it from the staged files.
        journal.close();
        locks.release();
        throw Unfinished(QStringLiteral("restore left to be finished"));
    }
    locks.release();
    dropStaging();
    Recovery::finishInterrupted();
    return outcome;
}

void Restore::install() {
    RecordFile::setArchiveFinisher(&Restore::interrupted, [] {
        finishInterrupted();
        Recovery::finishInterrupted();
    });
}
