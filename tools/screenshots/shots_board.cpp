/*
 * Renders the board of craft at sea at a fixed 16:40:12 on 5 July, its printed page and the
 * expected-return dialog, then the pick-up screen with an expected return and its printed form.
 * The fleet file is written first. Each kOut entry becomes a picked-up card numbered by its
 * position, with an expected return kept under that number when expectedAfter is nonzero, and
 * KY-05 is added last as the one card not picked up. Each print button is clicked while printing
 * goes to PDF in the program folder, and the first file becomes a PNG.
 */
#include "SampleData.h"
#include "Shots.h"

#include "app/Clock.h"
#include "app/TfrmAvvio.h"
#include "output/TfrmStampaScheda.h"
#include "output/report/Printing.h"
#include "rentals/ExpectedReturn.h"
#include "rentals/TfrmMezziInMare.h"
#include "rentals/TfrmRientroPrevisto.h"
#include "rentals/TfrmRitiri.h"
#include "store/FleetFile.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>

namespace {

struct Out {
    const char* code;
    const char* type;
    const char* customer;
    const char* date;
    const char* time;
    // Added to the pick-up time. KY-02 at 13:50 plus 120 is due at 15:50, 50 minutes late at
    // 16:40. JS-04 at 15:50 plus 60 is due at 16:50, ten minutes ahead.
    int expectedAfter; // minutes after the pick-up; 0: none given
};

// A busy afternoon at 16:40 on 5 July: two craft late, one due in a few minutes, others out.
const Out kOut[] = {
    {"KY-02", "Kayak biposto", "Giulia Rossi", "05/07/2025", "13:50", 120},
    {"PD-11", "Pedalò con scivolo", "Famiglia Esposito", "05/07/2025", "15:15", 60},
    {"JS-04", "Moto d'acqua Yamaha VX", "Marco Bianchi", "05/07/2025", "15:50", 60},
    {"SUP-07", "SUP gonfiabile", "Chiara Romano", "05/07/2025", "14:30", 180},
    {"CA-03", "Canoa canadese", "Davide Colombo", "05/07/2025", "16:05", 120},
    {"GO-01", "Gommone 40 CV", "Luca Greco 347 1234567", "05/07/2025", "09:40", 0},
    {"KY-09", "Kayak singolo", "Sara Ricci", "05/07/2025", "16:20", 0},
    {"BV-02", "Barca a vela 5 m", "Elena Russo", "04/07/2025", "18:30", 0},
};

} // namespace

ONDERIA_SHOTS(board) {
    using Shots::sampleCard;
    const QDateTime now(QDate(2025, 7, 5), QTime(16, 40, 12));
    Clock::setFixed(now);
    {
        FleetFile fleet;
        fleet.openForWriting();
        qint64 position = 0;
        for (const Out& o : kOut) {
            TScheda c = sampleCard();
            // The same position is the key passed to ExpectedReturn::keep below.
            c.Scheda = TScheda::numberFor(++position);
            c.Codice = QString::fromUtf8(o.code);
            c.Tipo = QString::fromUtf8(o.type);
            c.PersonaRit = QString::fromUtf8(o.customer);
            c.DataRit = QString::fromLatin1(o.date);
            c.OraRit = QString::fromLatin1(o.time);
            c.Stato = QStringLiteral("Ritirato da %1 in data %2 alle ore %3")
                          .arg(c.PersonaRit, c.DataRit, c.OraRit);
            fleet.append(c);
            // Entries with expectedAfter 0 get no kept expected return.
            if (o.expectedAfter)
                ExpectedReturn::keep(
                    position, c.DataRit, c.OraRit, c.PersonaRit,
                    ExpectedReturn::moment(c.DataRit, c.OraRit).addSecs(o.expectedAfter * 60));
        }
        TScheda in = sampleCard();
        in.Scheda = TScheda::numberFor(++position);
        in.Codice = QStringLiteral("KY-05");
        fleet.append(in);
        fleet.close();
    }

    TfrmMezziInMare::open(frmAvvio);
    // Pumps events in 20 ms slices until the board has taken at least one reading, so the grab
    // shows its rows.
    while (frmMezziInMare->readings() == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    auto* grid = frmMezziInMare->findChild<QTableView*>(QStringLiteral("grdMezzi"));
    // Zero-based, so the fourth row.
    grid->selectRow(3);
    ctx.save(frmMezziInMare, QStringLiteral("board"));
    // The board on paper.
    Printing::Test::toPdf(ctx.programFolder);
    frmMezziInMare->btnStampaClick();
    const QStringList printed = Printing::Test::files();
    // An empty folder ends the PDF routing before the list is used.
    Printing::Test::toPdf(QString());
    if (!printed.isEmpty())
        ctx.savePdfPage(printed.first(), QStringLiteral("printed-board"));
    {
        TfrmRientroPrevisto dialog(frmMezziInMare, frmMezziInMare->rows().at(2).craft);
        ctx.save(&dialog, QStringLiteral("board-expected-return"));
        dialog.hide();
    }
    frmMezziInMare->hide();

    // The pick-up with its expected return, and the form the customer signs.
    Clock::setFixed(QDateTime(QDate(2025, 7, 5), QTime(16, 42, 5)));
    frmRitiri->show();
    TScheda free = sampleCard();
    free.Codice = QStringLiteral("KY-05");
    free.Tipo = QStringLiteral("Kayak singolo");
    // 9 is the position KY-05 took in the fleet file: the eight kOut cards come first, then it.
    frmRitiri->putCard(free, 9);
    frmRitiri->findChild<QLineEdit*>(QStringLiteral("txtPersonaRit"))
        ->setText(QStringLiteral("Anna Verdi 333 7654321"));
    frmRitiri->findChild<QComboBox*>(QStringLiteral("txtRientroPrevisto"))
        ->setCurrentText(QStringLiteral("2 ore"));
    ctx.save(frmRitiri, QStringLiteral("pickup-expected-return"));
    Printing::Test::toPdf(ctx.programFolder);
    // A temporary print form on frmRitiri, destroyed at the end of the statement after its print
    // button is clicked.
    TfrmStampaScheda_Ritiro(frmRitiri).btnStampaClick();
    const QStringList files = Printing::Test::files();
    Printing::Test::toPdf(QString());
    if (!files.isEmpty())
        ctx.savePdfPage(files.first(), QStringLiteral("printed-pickup-form-expected-return"));
    frmRitiri->hide();
    Clock::setFixed(QDateTime());
}
