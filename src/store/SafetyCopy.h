#pragma once
#include "store/CopyWriter.h"

#include <QDateTime>
#include <QString>

// A safety copy of the whole archive: a new folder Onderia_copia_AAAA-MM-GG_hh-mm in a folder of
// the user's choice (a second stick, the computer's disk, a network share).
//
// The record files and the password store are copied as they stood together at one moment:
// under their shared locks, taken in the archive's one order, with the redo files and the
// journals of the returns in progress beside them, so the copy holds what a power cut at that
// moment would have left, which the start-up finishes. Another desk that writes meanwhile waits
// for no longer than those files take to read; the attachments, never rewritten in place, are
// copied after the locks are let go. Every file is then synced and read back, and the copy's
// index is written last.
namespace SafetyCopy {

inline const QString kPrefix = QStringLiteral("Onderia_copia_");
// What a copy's folder is called until it is whole.
inline const QString kIncomplete = QStringLiteral("_incompleta");

// prefix + "AAAA-MM-GG_hh-mm" for the moment.
QString folderName(const QString& prefix, const QDateTime& moment);
// That name, or with "_2", "_3"... when a folder of that name (whole or not) is in `folder`.
QString freeName(const QString& folder, const QString& name);

// Whether a copy can be written into that folder: one that exists, outside the attachments
// folder (which the copy itself reads).
bool destinationAllowed(const QString& folder);
// Whether that folder lies in the program folder: on the same disk as the archive, a copy
// there is lost with it.
bool besideTheArchive(const QString& folder);

// Writes the copy into `destination`, dated `moment`, and returns its folder's path. Raises
// ArchiveBusy, BadFile (a file of the archive that is not of this program), Cancelled and
// FileError; then nothing that looks like a copy is left behind.
QString make(const QString& destination, const QDateTime& moment, const CopyProgress& progress);

// Writes the archive's files, as locked in `locks`, into `out`: the record files (their records
// checked when `checked`), the store, the redo files and the journals. Raises BadFile.
void copyLocked(CopyWriter& out, Archive::Locks& locks, bool checked);
// Adds the bytes copyLocked() will copy to the tracker's total.
qint64 lockedBytes(Archive::Locks& locks);
// The attachments folder's files, as names of a copy ("Documenti_Allegati/...").
QStringList attachments();

// The last copy made, kept in the program folder (Ultima_copia.ini): when, and where.
struct Last {
    QDateTime made; // invalid when none was made yet
    QString folder;
};
inline constexpr const char* kLastFileName = "Ultima_copia.ini";
Last last();
// Raises FileError.
void remember(const QDateTime& made, const QString& folder);

} // namespace SafetyCopy
