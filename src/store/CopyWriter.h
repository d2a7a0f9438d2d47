#pragma once
#include "store/Archive.h"
#include "store/CopyIndex.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class QIODevice;

// The stages of a long copy, as the screen that shows it names them.
enum class CopyPhase { Archive, Attachments, Verify, Reading, Aside, Replace };
// Told how far a long copy has come; returns false to stop it (the user cancelled).
using CopyProgress = std::function<bool(CopyPhase phase, qint64 done, qint64 total)>;

// Counts the bytes of a long copy against its total and tells the progress. While the work can
// still be stopped, a false answer raises Cancelled at the next block.
class CopyTracker {
public:
    explicit CopyTracker(CopyProgress progress) : progress_(std::move(progress)) {}
    void setPhase(CopyPhase phase);
    void addTotal(qint64 bytes) { total_ += bytes; }
    void advance(qint64 bytes);
    // From the moment a restore replaces the archive, it goes to its end.
    void setCancellable(bool on) { cancellable_ = on; }

private:
    void tell();
    CopyProgress progress_;
    CopyPhase phase_ = CopyPhase::Archive;
    qint64 done_ = 0;
    qint64 total_ = 0;
    bool cancellable_ = true;
};

// Writes a folder of copied files. Each file's checksum is taken from the bytes read as they are
// copied; once everything is written, every file is synced and read back against it. Until
// finish() gives the folder its final name it holds no index and is removed when the writer
// goes, so no folder that looks like a whole copy is ever left half written.
class CopyWriter {
public:
    // Creates the folder, which must not exist yet. Raises FileError.
    CopyWriter(const QString& folder, CopyTracker& tracker);
    ~CopyWriter();
    CopyWriter(const CopyWriter&) = delete;
    CopyWriter& operator=(const CopyWriter&) = delete;

    struct Copied {
        CopyIndex::Entry entry;
        bool fits = true; // the records look like those of `shape`
    };
    // Copies the whole content of an open file, from its start, as `name` (a path within the
    // folder); checks its records against `shape` when given. Raises FileError, Cancelled.
    Copied copy(QIODevice& source, const QString& sourcePath, const QString& name,
                const Archive::RecordFileShape* shape = nullptr);
    // The same for a file known by its path; nothing when it is gone.
    std::optional<Copied> copyFile(const QString& sourcePath, const QString& name,
                                   const Archive::RecordFileShape* shape = nullptr);
    // Syncs every file written and reads it back: what the disk gives must be what was read.
    // Raises FileError, Cancelled.
    void verify();
    // Writes the index last, on the disk, and gives the folder its final name. Raises FileError.
    void finish(const QDateTime& made, const QString& finalPath);
    // Leaves the folder as it is, without an index (a restore's files, staged).
    void keep() { kept_ = true; }
    // Removes the folder and everything in it.
    void discard();

    const QList<CopyIndex::Entry>& entries() const { return entries_; }
    QString folder() const { return folder_; }

    // The bytes read from a file in one go: a few hundred kilobytes, whole records of `shape`.
    static qint64 blockFor(const Archive::RecordFileShape* shape);

private:
    QString folder_;
    CopyTracker& tracker_;
    QList<CopyIndex::Entry> entries_;
    QStringList folders_; // created, to be synced
    bool kept_ = false;
};
