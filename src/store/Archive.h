#pragma once
#include "store/FileLock.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <span>
#include <vector>

// What the archive of the program folder is made of, named in this one place: the record files,
// the password store, the redo file a rewrite leaves beside a record file, the journals of the
// returns in progress and the attachments folder. A safety copy holds all of them and a restore
// puts all of them back; any other file of the folder is none of theirs.
namespace Archive {

struct RecordFileShape {
    const char* name;
    // 0 when not known here: the file is copied and restored as it is, unchecked.
    int recordSize;
    // Whether `size` bytes look like the record at 1-based `position`, or like the start of it
    // that an append cut short left.
    bool (*plausible)(const char* bytes, qsizetype size, qint64 position);
    // An archive that never used it has none.
    bool optional;
};

// In the order their locks are taken.
std::span<const RecordFileShape> recordFiles();
// The record file of that name, or null.
const RecordFileShape* recordFile(const QString& name);

QString passwordStore();
inline constexpr const char* kAttachments = "Documenti_Allegati";

// The names of the redo files and of the return journals that lie in the program folder now.
QStringList redoFiles();
QStringList journals();
bool isRedoFile(const QString& name);
bool isJournal(const QString& name);

// Whether the bytes of a record file, from the record at `position` on, look like records of
// its kind: every whole record, and a trailing piece shorter than a record as an append cut
// short leaves it. Passes anything for a file whose records are not known here.
bool fits(const RecordFileShape& shape, const char* bytes, qsizetype size, qint64 position);

// Whether a password store's bytes hold a password that can be typed: a scrambled value of
// hexadecimal digits. A store without one lets nobody in.
bool storeHoldsPassword(const QByteArray& bytes);

// The archive's files opened and locked together, always in one order: the fleet file, the
// return journals (a return holds its journal, then takes the history), the history, the other
// record files, the password store. Released when it goes away.
class Locks {
public:
    Locks() = default;
    ~Locks() { release(); }
    Locks(const Locks&) = delete;
    Locks& operator=(const Locks&) = delete;

    // For a copy: shared locks on the record files and the store, so that nobody writes them
    // while they are read. A required record file is created empty when missing, as every
    // opening does, so that nobody begins it meanwhile either. Raises ArchiveBusy, FileError.
    void takeShared();
    // For a restore: exclusive locks on the record files and the store, and on the journal of
    // every return in progress (a return still running elsewhere keeps it: busy). The optional
    // files named in `create` are created when missing: an empty record file holds what none
    // holds, and a restore undone leaves it so. Raises ArchiveBusy, FileError.
    void takeExclusive(const QStringList& create = {});
    // The open, locked file of that name (a record file, the store); null when there is none.
    QFile* file(const QString& name) const;
    // The journals locked by takeExclusive().
    QStringList journals() const;
    // Whether the file was created here, empty, to be locked.
    bool created(const QString& name) const;
    void release();

private:
    void take(const QString& name, FileLock::Mode mode, bool create, bool journal = false);
    struct Held {
        QString name;
        std::unique_ptr<QFile> file;
        bool journal = false;
        bool created = false;
    };
    std::vector<Held> held_;
};

} // namespace Archive
