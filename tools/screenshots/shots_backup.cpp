/*
 * Renders the start menu with its copy reminder, the copy progress, the restore question and the
 * restore progress. A fixed clock and a remembered last copy dated three weeks earlier drive the
 * reminder. For the restore, sample files are written to the program folder and copied into a
 * temporary folder, then more history is written, so Restore::inspect of the copy and
 * Restore::current describe different archives. The fixed clock is cleared at the end.
 */
#include "SampleData.h"
#include "Shots.h"

#include "app/Clock.h"
#include "app/TfrmAvvio.h"
#include "backup/TfrmAvanzamento.h"
#include "backup/TfrmRipristino.h"
#include "store/FleetFile.h"
#include "store/HistoryFile.h"
#include "store/IniFile.h"
#include "store/PasswordFile.h"
#include "store/ProgramFolder.h"
#include "store/Restore.h"
#include "store/SafetyCopy.h"

#include <QDir>
#include <QSysInfo>
#include <QTemporaryDir>

namespace {

// A fleet of a few craft and a season's rentals, and the store, in the program folder.
void sampleArchive(int cards, int rentals) {
    FleetFile fleet;
    fleet.openForWriting();
    for (int i = 0; i < cards; ++i) {
        TScheda c = Shots::sampleCard();
        // Cards are numbered from the fleet's own count and coded JS-01, JS-02 and so on; arg pads
        // i + 1 to two digits with zeros.
        c.Scheda = TScheda::numberFor(fleet.count() + 1);
        c.Codice = QStringLiteral("JS-%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        fleet.append(c);
    }
    fleet.close();
    HistoryFile history;
    history.openForWriting();
    for (int i = 0; i < rentals; ++i) {
        TNoleggio r;
        // Rental codes cycle over JS-01 to JS-18, the 18 cards of the first call: i = 19 gives 19
        // % 18 + 1 = 2, so JS-02.
        r.Codice = QStringLiteral("JS-%1").arg(i % 18 + 1, 2, 10, QLatin1Char('0'));
        r.Tipo = QStringLiteral("Moto d'acqua");
        r.PersonaRit = r.PersonaRic = QStringLiteral("Cliente %1").arg(i + 1);
        r.DataRit = r.DataRic = QStringLiteral("05/07/2025");
        history.append(r);
    }
    history.close();
    IniFile::write(ProgramFolder::file(QString::fromLatin1(PasswordFile::kFileName)),
                   QStringLiteral("Accesso"), QStringLiteral("Valore"), QStringLiteral("5A6B"));
}

} // namespace

ONDERIA_SHOTS(backup) {
    // The start menu when the last copy is three weeks old.
    Clock::setFixed(QDateTime(QDate(2025, 7, 5), QTime(9, 15)));
    SafetyCopy::remember(QDateTime(QDate(2025, 6, 14), QTime(19, 2)),
                         QStringLiteral("E:/Copie/Onderia_copia_2025-06-14_19-02"));
    frmAvvio->showScreen();
    frmAvvio->refreshReminder();
    ctx.save(frmAvvio, QStringLiteral("start-menu-reminder"));
    frmAvvio->hide();

    TfrmAvanzamento copying(nullptr, TfrmAvanzamento::Kind::Copia);
    // progress() yields a callable taking phase, done and total; 46 of 100 holds the bar part way
    // through.
    copying.progress()(CopyPhase::Attachments, 46, 100);
    ctx.save(&copying, QStringLiteral("backup-progress"));
    copying.hide();

    // The restore's question: a copy of a month ago against the archive of today.
    sampleArchive(18, 412);
    QTemporaryDir stick;
    const QString folder = QDir(stick.path()).filePath(QStringLiteral("Copie di sicurezza"));
    QDir().mkpath(folder);
    const QString copy = SafetyCopy::make(folder, QDateTime(QDate(2025, 6, 14), QTime(19, 2)), {});
    // Written after the copy was made, so the archive seen as current differs from the one inside
    // the copy.
    sampleArchive(0, 187); // a month of rentals since
    TfrmRipristino question(nullptr);
    Restore::Copy found = Restore::inspect(copy);
    // Where the desk keeps them: a stick, as each system names it.
    const QString kept = QSysInfo::productType() == QStringLiteral("windows")
                             ? QStringLiteral("E:/Copie di sicurezza/")
                             : QStringLiteral("/media/cassa/CHIAVETTA/Copie di sicurezza/");
    // Only the last path component of the temporary copy is kept, placed behind the path chosen
    // above, so the dialog shows no temporary folder.
    found.folder = kept + QDir(copy).dirName();
    question.fill(found, Restore::current(),
                  SafetyCopy::folderName(Restore::kAsidePrefix, Clock::now()));
    ctx.save(&question, QStringLiteral("restore-confirmation"));
    question.hide();

    TfrmAvanzamento restoring(nullptr, TfrmAvanzamento::Kind::Ripristino);
    restoring.progress()(CopyPhase::Replace, 83, 100);
    ctx.save(&restoring, QStringLiteral("restore-progress"));
    restoring.hide();
    // An empty QDateTime clears the fixed time before the group ends.
    Clock::setFixed(QDateTime());
}
