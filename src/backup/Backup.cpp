/*
 * Runs the start menu's safety copy and restore as dialog-driven sequences, and computes the copy
 * reminder. Each operation first asks for a folder, opening beside the last copy, and returns
 * silently if none is chosen. The storage call then runs under a TfrmAvanzamento window, whose
 * callback can cancel it. Each run ends with one message, chosen by the outcome or by the type of
 * exception caught. The restore also inspects the chosen folder and asks for confirmation through
 * TfrmRipristino before anything is changed.
 */
#include "backup/Backup.h"

#include "app/Clock.h"
#include "app/Errors.h"
#include "app/FileDialogs.h"
#include "app/Messages.h"
#include "backup/TfrmAvanzamento.h"
#include "backup/TfrmRipristino.h"
#include "store/Restore.h"
#include "store/SafetyCopy.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Where the folder choice opens: beside the last copy, or in the user's documents.
QString startFolder() {
    QString last;
    // Any failure to read the last copy leaves last empty, so the documents folder is used.
    try {
        last = SafetyCopy::last().folder;
    } catch (const std::exception&) {
    }
    // The parent of the last copy's folder: for D:/Copie/X it is D:/Copie, so the dialog opens
    // where copies were put before.
    const QString parent = QFileInfo(QDir::fromNativeSeparators(last)).absolutePath();
    // Used only when a last copy is known and its parent folder still exists.
    if (!last.isEmpty() && QFileInfo(parent).isDir())
        return parent;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString copyProblem(const BadCopy& bad) {
    const QString name = QDir::toNativeSeparators(bad.fileName());
    switch (bad.why()) {
    case BadCopy::Why::NotACopy:
        return Backup::kNotACopy;
    case BadCopy::Why::Missing:
        return Backup::kCopyFileMissing.arg(name);
    case BadCopy::Why::Damaged:
        return Backup::kCopyFileDamaged.arg(name);
    case BadCopy::Why::OtherShape:
        return Backup::kCopyFileOtherShape.arg(name);
    }
    // Reached only for a value outside the four named cases.
    return Backup::kNotACopy;
}

} // namespace

void Backup::makeCopy(QWidget* owner) {
    const QString destination = FileDialogs::chooseFolder(
        owner, QStringLiteral("Scegliere la cartella in cui salvare la copia di sicurezza:"),
        startFolder());
    // Empty when the user closes the folder dialog; nothing is done and nothing is shown.
    if (destination.isEmpty())
        return;
    if (!SafetyCopy::destinationAllowed(destination)) {
        Msg::warning(kCopyInsideAttachments);
        return;
    }
    // The question is asked only for a folder beside the archive; answering no abandons the copy.
    if (SafetyCopy::besideTheArchive(destination) && !Msg::ask(kCopyBesideTheArchive))
        return;
    QString folder;
    {
        // In an inner scope, so the progress window is destroyed before the final message is
        // shown.
        TfrmAvanzamento progress(owner, TfrmAvanzamento::Kind::Copia);
        progress.begin();
        // Handlers go from the specific exception types down to std::exception. Each one rejects
        // the progress window before its message and returns, so kCopyDone follows only a
        // completed copy.
        try {
            folder = SafetyCopy::make(destination, Clock::now(), progress.progress());
        } catch (const Cancelled&) {
            progress.done(QDialog::Rejected);
            Msg::information(kCopyCancelled);
            return;
        } catch (const ArchiveBusy& busy) {
            progress.done(QDialog::Rejected);
            reportSharedFolderConflict(busy);
            return;
        } catch (const BadFile& bad) {
            progress.done(QDialog::Rejected);
            reportBadFile(bad);
            return;
        } catch (const std::exception&) {
            progress.done(QDialog::Rejected);
            Msg::error(kCopyFailed);
            return;
        }
        progress.done(QDialog::Accepted);
    }
    Msg::information(kCopyDone.arg(QDir::toNativeSeparators(folder)));
}

void Backup::restoreCopy(QWidget* owner) {
    const QString folder = FileDialogs::chooseFolder(
        owner, QStringLiteral("Scegliere la cartella della copia di sicurezza da ripristinare:"),
        startFolder());
    if (folder.isEmpty())
        return;
    Restore::Copy copy;
    try {
        // The wait cursor covers the inspection; each path below restores it once, matching this
        // one call.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        copy = Restore::inspect(folder);
        QApplication::restoreOverrideCursor();
    } catch (const BadCopy& bad) {
        QApplication::restoreOverrideCursor();
        Msg::warning(copyProblem(bad));
        return;
    } catch (const std::exception&) {
        QApplication::restoreOverrideCursor();
        Msg::warning(kNotACopy);
        return;
    }
    // One moment is passed both to the aside-folder name shown in the question and to
    // Restore::run.
    const QDateTime moment = Clock::now();
    {
        TfrmRipristino question(owner);
        question.fill(copy, Restore::current(),
                      SafetyCopy::folderName(Restore::kAsidePrefix, moment));
        // Any answer but acceptance returns with the archive untouched.
        if (question.exec() != QDialog::Accepted)
            return;
    }
    Restore::Outcome outcome;
    {
        TfrmAvanzamento progress(owner, TfrmAvanzamento::Kind::Ripristino);
        progress.begin();
        try {
            outcome = Restore::run(copy, moment, progress.progress());
        } catch (const Cancelled&) {
            progress.done(QDialog::Rejected);
            Msg::information(kRestoreCancelled);
            return;
        } catch (const BadCopy& bad) {
            progress.done(QDialog::Rejected);
            Msg::warning(copyProblem(bad));
            return;
        } catch (const ArchiveBusy& busy) {
            progress.done(QDialog::Rejected);
            reportSharedFolderConflict(busy);
            return;
        } catch (const Restore::Unfinished&) {
            progress.done(QDialog::Rejected);
            Msg::error(kRestoreUnfinished);
            return;
        } catch (const std::exception&) {
            progress.done(QDialog::Rejected);
            Msg::error(kRestoreFailed);
            return;
        }
        progress.done(QDialog::Accepted);
    }
    QString done =
        kRestoreDone.arg(copy.index.made.toString(QStringLiteral("dd/MM/yyyy 'alle' hh:mm")),
                         QDir::toNativeSeparators(outcome.aside));
    // When attachments were in use, the completion text and the list of those files are shown as a
    // warning instead of as information.
    if (!outcome.attachmentsLeft.isEmpty()) {
        Msg::warning(done + kRestoreAttachmentsLeft.arg(QDir::toNativeSeparators(
                                outcome.attachmentsLeft.join(QStringLiteral(", ")))));
        return;
    }
    Msg::information(done);
}

QString Backup::reminder(const QDateTime& now) {
    SafetyCopy::Last last;
    try {
        last = SafetyCopy::last();
    } catch (const std::exception&) {
        return QString(); // kept busy by another desk's copy: it is being made
    }
    // An invalid time means no copy has been recorded.
    if (!last.made.isValid())
        return kNoCopyYet;
    // Exactly 7 days still counts as recent. A copy made on 1/6 at 10:00 gives no text at 8/6
    // 10:00, and kLastCopyOld one minute later.
    if (last.made.addDays(7) >= now)
        return QString();
    return kLastCopyOld.arg(last.made.toString(QStringLiteral("dd/MM/yyyy")));
}
