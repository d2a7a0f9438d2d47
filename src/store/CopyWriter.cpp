/*
 * Builds a safety copy in a fresh folder and turns it into a finished copy only at the very end.
 * Each copy() or copyFile() streams one source into the folder, summing its bytes and, for a known
 * record file, checking its records with Archive::fits(). verify() then syncs each copied file and
 * reads it back against its entry, and finish() writes the index, reads it back and renames the
 * folder to its final name. The expected order is copies, then verify(), then finish(). A
 * CopyWriter that is destroyed before finish() or discard() removes its folder, and progress goes
 * through CopyTracker, which may throw Cancelled from within any step.
 */
#include "store/CopyWriter.h"

#include "store/Checksum.h"
#include "store/Durable.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// 512 KiB per read.
constexpr qint64 kBlockBytes = 512 << 10;
}

void CopyTracker::setPhase(CopyPhase phase) {
    phase_ = phase;
    tell();
}

void CopyTracker::advance(qint64 bytes) {
    done_ += bytes;
    tell();
}

void CopyTracker::tell() {
    // The total passed on is never below the bytes done. A callback returning false throws
    // Cancelled only when the tracker is cancellable.
    if (progress_ && !progress_(phase_, done_, std::max(done_, total_)) && cancellable_)
        throw Cancelled(QStringLiteral("cancelled"));
}

qint64 CopyWriter::blockFor(const Archive::RecordFileShape* shape) {
    if (!shape || shape->recordSize <= 0)
        return kBlockBytes;
    // A whole number of records, so each block starts on a record boundary for fits(). For
    // example, 1000-byte records give 524 records, or 524000 bytes; a record larger than 512 KiB
    // gives a block of one record.
    return std::max<qint64>(1, kBlockBytes / shape->recordSize) * shape->recordSize;
}

CopyWriter::CopyWriter(const QString& folder, CopyTracker& tracker)
    : folder_(folder), tracker_(tracker) {
    const QFileInfo at(folder);
    // Refuses a folder or symlink already there, so nothing of an earlier copy is mixed in.
    if (at.exists() || at.isSymLink() || !QDir().mkpath(folder))
        throw FileError(QStringLiteral("cannot create %1").arg(folder));
    folders_.append(folder);
    // The parent is synced so the new folder's entry is written out too.
    Durable::syncFolder(at.absolutePath());
}

CopyWriter::~CopyWriter() {
    if (!kept_)
        discard();
}

void CopyWriter::discard() {
    // Set first, so the destructor does not try the removal again.
    kept_ = true;
    QDir(folder_).removeRecursively();
}

CopyWriter::Copied CopyWriter::copy(QIODevice& source, const QString& sourcePath,
                                    const QString& name, const Archive::RecordFileShape* shape) {
    const QString path = QDir(folder_).filePath(name);
    const QString parent = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(parent)) {
        if (!QDir().mkpath(parent))
            throw FileError(QStringLiteral("cannot create %1").arg(parent));
        // Each folder created here is remembered so verify() can sync it.
        folders_.append(parent);
    }
    Durable::step(Durable::Step::Write, path);
    QFile out(path);
    // NewOnly refuses a name already written into this copy.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw FileError(QStringLiteral("cannot create %1").arg(path));
    // Rewound so the copy starts at the first byte even if the source was read before.
    if (!source.seek(0))
        throw FileError(QStringLiteral("cannot read %1").arg(sourcePath));
    Copied copied;
    copied.entry.name = name;
    ContentSum sum;
    QByteArray block(blockFor(shape), Qt::Uninitialized);
    qint64 position = 1;
    for (;;) {
        const qint64 n = source.read(block.data(), block.size());
        if (n < 0)
            throw FileError(QStringLiteral("cannot read %1").arg(sourcePath));
        if (n == 0)
            break;
        sum.add(block.constData(), n);
        // Once a block fails, fits stays false and later blocks are not checked.
        if (shape && copied.fits) {
            copied.fits = Archive::fits(*shape, block.constData(), n, position);
            // The position moves on by whole records; max(1, …) avoids a division by zero when the
            // record size is unknown.
            position += n / std::max(1, shape->recordSize);
        }
        if (out.write(block.constData(), n) != n)
            throw FileError(QStringLiteral("cannot write %1").arg(path));
        copied.entry.size += n;
        // Progress after each block, which can throw Cancelled and leave the folder for the
        // destructor to remove.
        tracker_.advance(n);
    }
    if (!out.flush())
        throw FileError(QStringLiteral("cannot write %1").arg(path));
    out.close();
    copied.entry.sum = sum.hex();
    // Recorded only once the whole file has been written and flushed.
    entries_.append(copied.entry);
    return copied;
}

// A source that cannot be opened and does not exist gives nothing, so that file is simply left out
// of the copy.
std::optional<CopyWriter::Copied> CopyWriter::copyFile(const QString& sourcePath,
                                                       const QString& name,
                                                       const Archive::RecordFileShape* shape) {
    QFile source(sourcePath);
    // Opened as the program folder's files are, so that nobody's replacing or removing it on
    // Windows is refused while it is read.
    if (!Durable::openFile(source, QIODevice::ReadOnly)) {
        if (!QFileInfo::exists(sourcePath))
            return std::nullopt;
        throw FileError(QStringLiteral("cannot read %1").arg(sourcePath));
    }
    return copy(source, sourcePath, name, shape);
}

void CopyWriter::verify() {
    QByteArray block(kBlockBytes, Qt::Uninitialized);
    for (const CopyIndex::Entry& e : std::as_const(entries_)) {
        const QString path = QDir(folder_).filePath(e.name);
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
            throw FileError(QStringLiteral("cannot open %1").arg(path));
        Durable::syncFile(file, path);
        // Synced and its cached pages dropped before reading back; the size and sum read must
        // match the entry recorded at copy time.
        Durable::dropCached(file);
        ContentSum sum;
        qint64 size = 0;
        for (;;) {
            const qint64 n = file.read(block.data(), block.size());
            if (n < 0)
                throw FileError(QStringLiteral("cannot read %1").arg(path));
            if (n == 0)
                break;
            sum.add(block.constData(), n);
            size += n;
            tracker_.advance(n);
        }
        if (size != e.size || sum.hex() != e.sum)
            throw FileError(QStringLiteral("%1 reads back different").arg(path));
    }
    // Folders are synced after their files so their entries are written out too.
    for (const QString& f : std::as_const(folders_))
        Durable::syncFolder(f);
}

// The index is written only now, after every file has been verified, so a folder with a whole
// index holds a whole copy.
void CopyWriter::finish(const QDateTime& made, const QString& finalPath) {
    CopyIndex index;
    index.made = made;
    index.entries = entries_;
    const QByteArray bytes = index.toBytes();
    const QString path = QDir(folder_).filePath(QString::fromLatin1(CopyIndex::kFileName));
    Durable::step(Durable::Step::Write, path);
    QFile out(path);
    if (!out.open(QIODevice::ReadWrite | QIODevice::NewOnly) || out.write(bytes) != bytes.size())
        throw FileError(QStringLiteral("cannot write %1").arg(path));
    Durable::syncFile(out, path);
    Durable::dropCached(out);
    out.seek(0);
    // The index is read back after the sync and must equal what was written.
    if (out.readAll() != bytes)
        throw FileError(QStringLiteral("%1 reads back different").arg(path));
    out.close();
    Durable::syncFolder(folder_);
    Durable::step(Durable::Step::Rename, finalPath);
    // Refuses to overwrite an existing final folder.
    if (QFileInfo::exists(finalPath) || !QDir().rename(folder_, finalPath))
        throw FileError(QStringLiteral("cannot rename %1").arg(folder_));
    // From here the destructor keeps the folder, now at its final path.
    kept_ = true;
    folder_ = finalPath;
    // The parent of the final path is synced so the rename itself is written out.
    Durable::syncFolder(QFileInfo(finalPath).absolutePath());
}
