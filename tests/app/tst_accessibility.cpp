// Every screen walked through the accessibility tree: each control a screen reader can reach
// has an Italian name.
#include "FleetFixtures.h"
#include "TestSupport.h"

#include "access/TfrmCambiaPassword.h"
#include "access/TfrmPassword.h"
#include "app/Screens.h"
#include "app/TfrmAvvio.h"
#include "backup/TfrmAvanzamento.h"
#include "backup/TfrmRipristino.h"
#include "fleet/FleetListScreens.h"
#include "fleet/FleetListView.h"
#include "fleet/TfrmAllegaCartella.h"
#include "fleet/TfrmSchedario_Chiavi.h"
#include "fleet/TfrmTrovaSchedario_Chiavi.h"
#include "help/TfrmGuida.h"
#include "help/TfrmInfo.h"
#include "help/TfrmSplash.h"
#include "history/TfrmMenuRiepilogo.h"
#include "history/TfrmRiepilogo.h"
#include "history/TfrmStatistiche.h"
#include "output/TfrmExpChiavi.h"
#include "output/TfrmStampaScheda.h"
#include "rentals/TfrmMenuOperazioni.h"
#include "rentals/TfrmMezziInMare.h"
#include "rentals/TfrmRiconsegne.h"
#include "rentals/TfrmRientroPrevisto.h"
#include "rentals/TfrmRiepilogo_Operazione.h"
#include "rentals/TfrmRitiri.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QCollator>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Counts as a control any button, line edit, combo box, item view or text editor; widgets of any
// other class, such as labels, are not judged.
bool isControl(QWidget* w) {
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
           qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
}

// The controls of a shown screen that have no accessible name.
QStringList unnamed(QWidget* screen) {
    QStringList missing;
    // findChildren walks every descendant, so controls inside group boxes and tab pages are judged
    // too.
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        // isVisibleTo judges against the screen, so a control on an unselected tab page, or one
        // the screen keeps hidden, is skipped; statisticsScreen steps through its tabs for this
        // reason.
        if (!isControl(w) || !w->isVisibleTo(screen))
            continue;
        // A list's header, scroll bars and corner button are the view's own parts.
        if (qobject_cast<QAbstractItemView*>(w->parentWidget()))
            continue;
        // The name is read the way a screen reader gets it, through the accessibility interface. A
        // name made only of spaces counts as missing.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        const QString name = iface ? iface->text(QAccessible::Name).trimmed() : QString();
        // Each miss is reported as object name, class and parent's object name, for example "btnOk
        // (QPushButton in pnlBottom)".
        if (name.isEmpty())
            missing << QStringLiteral("%1 (%2 in %3)")
                           .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()),
                                w->parentWidget() ? w->parentWidget()->objectName() : QString());
    }
    return missing;
}

} // namespace

// Each test builds every screen anew over a sandbox that holds one kayak card, so state left by
// one test does not reach the next.
class TestAccessibility : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSandbox> box;

private slots:
    // The sandbox comes first, so the fleet file and the screens' data are written inside it.
    void init() {
        box = std::make_unique<TestSandbox>();
        writeFleet({fleetCard("KY-1", "Kayak", "15")});
        Screens::createAll();
    }
    // Screens go before the sandbox, the reverse of init, so none still points into a removed
    // folder.
    void cleanup() {
        Screens::destroyAll();
        box.reset();
    }

    // Each persistent screen is shown, checked and hidden again, one after another.
    void persistentScreens() {
        for (QWidget* screen : std::initializer_list<QWidget*>{
                 frmPassword, frmAvvio, frmCambiaPassword, frmSchedario_Chiavi, frmMenuOperazioni,
                 frmRitiri, frmRiconsegne, frmMenuRiepilogo}) {
            screen->show();
            const QStringList missing = unnamed(screen);
            QVERIFY2(missing.isEmpty(),
                     qPrintable(screen->objectName() + QStringLiteral(": ") + missing.join(", ")));
            screen->hide();
        }
        // Uncovered, the pick-up and return screens show their work area.
        frmRitiri->show();
        // Putting an empty card at position 1 uncovers the work area, so its controls are checked
        // as well.
        frmRitiri->putCard(TScheda(), 1);
        QVERIFY2(unnamed(frmRitiri).isEmpty(), qPrintable(unnamed(frmRitiri).join(", ")));
        frmRiconsegne->show();
        frmRiconsegne->putCard(TScheda(), 1);
        QVERIFY2(unnamed(frmRiconsegne).isEmpty(), qPrintable(unnamed(frmRiconsegne).join(", ")));
        // The board of craft at sea, made at its first opening.
        TfrmMezziInMare::open(frmAvvio);
        QVERIFY2(unnamed(frmMezziInMare).isEmpty(), qPrintable(unnamed(frmMezziInMare).join(", ")));
    }

    // An editable combo box has its own line edit, which a screen reader reaches on its own, so it
    // must carry the same name as its combo box. Combo boxes without a line edit are skipped.
    void dropDownEditsBearTheirDropDownsName() {
        for (QWidget* screen :
             std::initializer_list<QWidget*>{frmRitiri, frmRiconsegne, frmMenuRiepilogo}) {
            for (QComboBox* c : screen->findChildren<QComboBox*>()) {
                if (!c->isVisibleTo(screen) || !c->lineEdit())
                    continue;
                QVERIFY(!c->accessibleName().isEmpty());
                QCOMPARE(c->lineEdit()->accessibleName(), c->accessibleName());
            }
        }
    }

    void auxiliaryScreens() {
        frmSchedario_Chiavi->show();
        const std::function<QDialog*()> makers[] = {
            [] { return new TfrmTrovaSchedario_Chiavi(frmSchedario_Chiavi); },
            [] {
                // The search is run once so that its result list exists and is checked too.
                auto* search = new TfrmTrovaSchedario_Chiavi(frmSchedario_Chiavi);
                search->show();
                search->btnCercaClick(); // the result list
                return search;
            },
            [] { return new TfrmRiepSmarrite(frmSchedario_Chiavi); },
            [] { return new TfrmRiepChiaviRitiro(frmRitiri); },
            [] { return new TfrmRiepChiaviRiconsegna(frmRiconsegne); },
            [] { return new TfrmRiepDaRiconsegnare(frmMenuRiepilogo); },
            [] { return new TfrmAllegaCartella(frmSchedario_Chiavi); },
            [] { return new TfrmRiepilogo_Operazione(frmRiconsegne); },
            [] { return new TfrmRiepilogo(frmMenuRiepilogo); },
            [] { return new TfrmExpChiavi(frmSchedario_Chiavi); },
            [] { return new TfrmStampaScheda_Chiave(frmSchedario_Chiavi); },
            [] { return new TfrmStampaScheda_Ritiro(frmRitiri); },
            [] { return new TfrmStampaScheda_Riconsegna(frmRiconsegne); },
            [] { return new TfrmGuida(frmAvvio); },
            [] { return new TfrmInfo(frmAvvio); },
            [] { return new TfrmSplash(frmAvvio); },
            [] { return new TfrmRientroPrevisto(frmAvvio, BoardRows::Craft()); },
            [] { return new TfrmAvanzamento(frmAvvio, TfrmAvanzamento::Kind::Copia); },
            [] { return new TfrmRipristino(frmAvvio); },
        };
        for (const auto& make : makers) {
            // The unique_ptr deletes each dialog at the end of its pass, even when QVERIFY2 fails
            // and returns early, so dialogs do not pile up under their parent screens.
            std::unique_ptr<QDialog> screen(make());
            screen->show();
            const QStringList missing = unnamed(screen.get());
            QVERIFY2(missing.isEmpty(),
                     qPrintable(QString::fromLatin1(screen->metaObject()->className()) +
                                QStringLiteral(": ") + missing.join(", ")));
            screen->hide();
        }
    }

    // The statistics, page after page of its tabs.
    void statisticsScreen() {
        // The statistics are built from no rentals over one month, so every chart page is checked
        // with nothing to show.
        TfrmStatistiche screen(
            frmMenuRiepilogo,
            RentalStats::compute({}, QDate(2025, 8, 1), QDate(2025, 8, 31), QCollator()));
        screen.show();
        // Each tab is selected in turn, because unnamed only sees the current page's controls.
        for (int page = 0; page < screen.tabGrafici->count(); ++page) {
            screen.tabGrafici->setCurrentIndex(page);
            const QStringList missing = unnamed(&screen);
            QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
        }
    }
};

// QTEST_MAIN supplies main: it creates the application object the widgets need and runs each
// private slot as a test, with init before it and cleanup after it.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
