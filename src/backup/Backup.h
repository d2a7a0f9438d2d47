#pragma once
#include <QDateTime>
#include <QString>

class QWidget;

// The safety copy and the restore as the start menu offers them: the folder chosen, the
// progress shown, the question asked and the message owed at the end.
namespace Backup {

inline const QString kCopyDone =
    QStringLiteral("Copia di sicurezza completata nella cartella:\n\r\n\r%1");
inline const QString kCopyCancelled =
    QStringLiteral("La copia di sicurezza è stata annullata: nessuna copia è stata salvata.");
inline const QString kCopyFailed = QStringLiteral(
    "Attenzione: non è stato possibile completare la copia di sicurezza.\n\r\n\rAccertarsi che "
    "la cartella scelta sia accessibile in scrittura e abbia spazio sufficiente.");
inline const QString kCopyInsideAttachments = QStringLiteral(
    "Attenzione: la copia di sicurezza non può essere salvata nella cartella dei documenti "
    "allegati.\n\r\n\rScegliere un'altra cartella, meglio se su un altro disco o su una "
    "chiavetta.");

inline const QString kCopyBesideTheArchive = QStringLiteral(
    "Attenzione: la cartella scelta si trova nella cartella del programma, sullo stesso disco "
    "dell'archivio: se il disco o la chiavetta vanno persi, la copia va persa con essi.\n\r\n\r"
    "Salvare comunque la copia in questa cartella?");

inline const QString kNotACopy = QStringLiteral(
    "Attenzione: la cartella scelta non contiene una copia di sicurezza di Onderia.\n\r\n\r"
    "Scegliere una cartella il cui nome inizia con Onderia_copia_.");
inline const QString kCopyFileMissing = QStringLiteral(
    "Attenzione: nella copia di sicurezza scelta manca il file %1.\n\r\n\rIl ripristino è stato "
    "annullato e l'archivio non è stato modificato.");
inline const QString kCopyFileDamaged = QStringLiteral(
    "Attenzione: il file %1 della copia di sicurezza scelta è danneggiato.\n\r\n\rIl ripristino "
    "è stato annullato e l'archivio non è stato modificato.");
inline const QString kCopyFileOtherShape = QStringLiteral(
    "Attenzione: il file %1 della copia di sicurezza scelta non è nel formato previsto.\n\r\n\r"
    "Il ripristino è stato annullato e l'archivio non è stato modificato.");
inline const QString kRestoreDone = QStringLiteral(
    "Ripristino completato: l'archivio è ora quello della copia del %1.\n\r\n\rL'archivio "
    "sostituito è stato salvato nella cartella:\n\r%2");
inline const QString kRestoreAttachmentsLeft = QStringLiteral(
    "\n\r\n\rAttenzione: questi documenti allegati erano in uso e non sono stati sostituiti: %1. "
    "Si trovano nella copia di sicurezza.");
inline const QString kRestoreCancelled =
    QStringLiteral("Il ripristino è stato annullato: l'archivio non è stato modificato.");
inline const QString kRestoreFailed = QStringLiteral(
    "Attenzione: non è stato possibile completare il ripristino; l'archivio non è stato "
    "modificato.\n\r\n\rAccertarsi di possedere i privilegi di scrittura nella cartella di "
    "installazione del programma e che vi sia spazio sufficiente.");
inline const QString kRestoreUnfinished = QStringLiteral(
    "Attenzione: il ripristino è stato interrotto da un errore mentre l'archivio veniva "
    "sostituito.\n\r\n\rSarà completato alla prossima apertura dell'archivio o al prossimo "
    "avvio del programma.");

inline const QString kNoCopyYet =
    QStringLiteral("<b>Nessuna copia di sicurezza eseguita</b><br>È consigliata una copia "
                   "dell'archivio.");
inline const QString kLastCopyOld =
    QStringLiteral("<b>Ultima copia di sicurezza: %1</b><br>più di 7 giorni fa: è consigliata "
                   "una nuova copia.");

// Asks for a destination and writes a safety copy there.
void makeCopy(QWidget* owner);
// Asks for a copy's folder, shows it beside the archive and, once confirmed, restores it.
void restoreCopy(QWidget* owner);
// The start menu's reminder at `now` (rich text): empty while the last copy is at most 7 days
// old.
QString reminder(const QDateTime& now);

} // namespace Backup
