#include "store/SafetyCopy.h"

#include "store/IniFile.h"
#include "store/ProgramFolder.h"
#include "store/RecordFile.h"
#include "store/StoreError.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

const QString kSection = QStringLiteral("Copia");
const QString kMadeKey = QStringLiteral("Data");
const QString kFolderKey = QStringLiteral("Cartella");
const QString kMadeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QString attachmentsFolder() {
    return ProgramFolder::file(QString::fromLatin1(Archive::kAttachments));
}

QString lastPath() {
    return ProgramFolder::file(QString::fromLatin1(SafetyCopy::kLastFileName));
}

bool within(const QString& path, const QString& folder) {
    const QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    return p.compare(f, cs) == 0 || p.startsWith(f + QLatin1Char('/'), cs);
}

} // namespace

QString SafetyCopy::folderName(const QString& prefix, const QDateTime& moment) {
    return prefix + moment.toString(QStringLiteral("yyyy-MM-dd_hh-mm"));
}

QString SafetyCopy::freeName(const QString& folder, const QString& name) {
    const QDir dir(folder);
    auto taken = [&](const QString& n) {
        return QFileInfo::exists(dir.filePath(n)) ||
               QFileInfo::exists(dir.filePath(n + kIncomplete));
    };
    if (!taken(name))
        return name;
    for (int i = 2;; ++i) {
        const QString numbered = name + QStringLiteral("_%1").arg(i);
        if (!taken(numbered))
            return numbered;
    }
}

bool SafetyCopy::destinationAllowed(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(folder).isDir() && !within(folder, attachmentsFolder());
}

bool SafetyCopy::besideTheArchive(const QString& folder) {
    return within(folder, ProgramFolder::path());
}

QStringList SafetyCopy::attachments() {
    QStringList names;
    const QDir root(attachmentsFolder());
    if (!root.exists())
        return names;
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = QString::fromLatin1(Archive::kAttachments) + QLatin1Char('/') +
                             root.relativeFilePath(it.next());
        // A name that no copy can carry (a control character or a backslash in it, which only
        // a hand outside the program puts there) stays out of the copy.
        if (CopyIndex::safeName(name))
            names.append(name);
    }
    names.sort();
    return names;
}

qint64 SafetyCopy::lockedBytes(Archive::Locks& locks) {
    qint64 bytes = 0;
    for (const Archive::RecordFileShape& shape : Archive::recordFiles())
        if (QFile* f = locks.file(QString::fromLatin1(shape.name)))
            bytes += f->size();
    if (QFile* f = locks.file(Archive::passwordStore()))
        bytes += f->size();
    for (const QString& name : Archive::redoFiles() + Archive::journals())
        bytes += QFileInfo(ProgramFolder::file(name)).size();
    return bytes;
}

void SafetyCopy::copyLocked(CopyWriter& out, Archive::Locks& locks, bool checked) {
    for (const Archive::RecordFileShape& shape : Archive::recordFiles()) {
        const QString name = QString::fromLatin1(shape.name);
        QFile* file = locks.file(name);
        // An optional file made only now, to be locked for a restore, was never the archive's.
        if (!file || (shape.optional && locks.created(name)))
            continue;
        const QString path = ProgramFolder::file(name);
        if (!out.copy(*file, path, name, checked ? &shape : nullptr).fits)
            throw BadFile(path);
    }
    // A folder nobody may write to and that never had one: the copy holds it empty, as any
    // opening of the archive there would see it.
    for (const Archive::RecordFileShape& shape : Archive::recordFiles()) {
        const QString name = QString::fromLatin1(shape.name);
        if (!shape.optional && !locks.file(name)) {
            QBuffer empty;
            empty.open(QIODevice::ReadOnly);
            out.copy(empty, ProgramFolder::file(name), name);
        }
    }
    const QString store = Archive::passwordStore();
    if (QFile* file = locks.file(store))
        out.copy(*file, ProgramFolder::file(store), store);
    // A rewrite or a return caught halfway: the start-up after a restore finishes it. The redo
    // files cannot change while their record files are locked; a journal only grows by entries
    // written whole after the last whole one, so a copy of one is what a power cut leaves.
    for (const QString& name : Archive::redoFiles()) {
        const QString data = name.chopped(4);
        const Archive::RecordFileShape* shape = Archive::recordFile(data);
        if (checked && shape && shape->recordSize > 0)
            RecordFile::redoOwner(ProgramFolder::file(data), shape->recordSize); // BadFile
        out.copyFile(ProgramFolder::file(name), name);
    }
    for (const QString& name : Archive::journals())
        out.copyFile(ProgramFolder::file(name), name);
}

QString SafetyCopy::make(const QString& destination, const QDateTime& moment,
                         const CopyProgress& progress) {
    if (!destinationAllowed(destination))
        throw FileError(QStringLiteral("cannot copy into %1").arg(destination));
    const QDir dest(destination);
    const QString name = freeName(destination, folderName(kPrefix, moment));
    CopyTracker tracker(progress);
    const QStringList files = attachments();
    for (const QString& f : files)
        tracker.addTotal(2 * QFileInfo(ProgramFolder::file(f)).size());
    CopyWriter out(dest.filePath(name + kIncomplete), tracker);
    {
        Archive::Locks locks;
        locks.takeShared();
        // A restore another desk left half done after deciding it (its locks gone with it) is
        // finished first: the copy is of the archive it leaves, never of half of it.
        if (RecordFile::archiveChangePending()) {
            locks.release();
            if (RecordFile::finishArchiveChange())
                throw ArchiveBusy(QStringLiteral("the archive is being replaced"));
            locks.takeShared();
        }
        tracker.addTotal(2 * lockedBytes(locks));
        tracker.setPhase(CopyPhase::Archive);
        // Nobody has come in without it: a store gone meanwhile is no archive to copy.
        if (!locks.file(Archive::passwordStore()))
            throw FileError(QStringLiteral("no password store to copy"));
        copyLocked(out, locks, true);
    }
    tracker.setPhase(CopyPhase::Attachments);
    for (const QString& f : files)
        out.copyFile(ProgramFolder::file(f), f); // one removed meanwhile is no longer there
    tracker.setPhase(CopyPhase::Verify);
    out.verify();
    const QString final = dest.filePath(name);
    out.finish(moment, final);
    try {
        remember(moment, final);
    } catch (const std::exception&) {
        // The copy is whole all the same; only the reminder will not know of it (a program
        // folder nobody may write to).
    }
    return final;
}

SafetyCopy::Last SafetyCopy::last() {
    Last last;
    const QString made = IniFile::read(lastPath(), kSection, kMadeKey);
    last.made = QDateTime::fromString(made, kMadeFormat);
    last.folder = IniFile::read(lastPath(), kSection, kFolderKey);
    return last;
}

void SafetyCopy::remember(const QDateTime& made, const QString& folder) {
    try {
        IniFile::write(lastPath(), kSection, kMadeKey, made.toString(kMadeFormat));
        IniFile::write(lastPath(), kSection, kFolderKey, QDir::toNativeSeparators(folder));
    } catch (const IniFile::WriteError& e) {
        throw FileError(QString::fromLocal8Bit(e.what()));
    }
}
