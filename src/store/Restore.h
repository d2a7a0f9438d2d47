#pragma once
#include "store/CopyIndex.h"
#include "store/CopyWriter.h"
#include "store/StoreError.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Bringing a safety copy back: the copy's files replace the archive of the program folder.
//
// Nothing of the archive changes before the whole copy has been checked against its index and
// staged in the program folder (Ripristino_in_corso/), and before the archive as it stands has
// been put aside as a safety copy of its own (Onderia_prima_del_ripristino_...). Then, under
// the exclusive locks of every file, a small journal (Ripristino_in_corso.dat) is marked and
// the staged files are put in place. A crash or a power cut before the mark leaves the old
// archive, and the staged files are dropped; after it, the replacement is done again from the
// staged files by whoever comes next: the next start-up, or any desk that opens a record file
// meanwhile. So the archive is always either the old one or the restored one.
namespace Restore {

inline const QString kAsidePrefix = QStringLiteral("Onderia_prima_del_ripristino_");
inline constexpr const char* kJournalName = "Ripristino_in_corso.dat";
inline constexpr const char* kStagingName = "Ripristino_in_corso";

struct Copy {
    QString folder;
    CopyIndex index;
    qint64 cards = 0;
    qint64 rentals = 0;
};
// Reads a copy's index and looks its files over: each one there at its size, the records of
// the fleet and the history of their shape at both ends, a password in the store. Raises
// BadCopy naming the file.
Copy inspect(const QString& folder);

// The cards and rentals of the archive as it is now.
struct Counts {
    qint64 cards = 0;
    qint64 rentals = 0;
};
Counts current();

struct Outcome {
    QString aside;               // the folder the old archive was put in
    QStringList attachmentsLeft; // attachments that could not be put in place (in use)
};
// The replacement failed after it began: it is finished from the staged files at the next
// opening of the archive or start-up.
class Unfinished : public FileError {
public:
    using FileError::FileError;
};
// Replaces the archive with the copy; the start-up recovery then runs on what it holds. Raises
// BadCopy, ArchiveBusy, Cancelled, FileError (nothing replaced) and Unfinished.
Outcome run(const Copy& copy, const QDateTime& moment, const CopyProgress& progress);

// A restore cut short that nobody is running any more: finished when it was marked, undone
// otherwise (start-up). Raises ArchiveBusy or FileError when it cannot be done now.
void finishInterrupted();
// Whether a marked restore may be waiting to be finished.
bool interrupted();
// Every opening of a record file first finishes a marked restore that a crash left.
void install();

} // namespace Restore
