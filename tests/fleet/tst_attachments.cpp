// The attachments screen driven from the fleet card screen.
#include "ModalHelpers.h"
#include "TestSupport.h"

#include "app/FileDialogs.h"
#include "app/Messages.h"
#include "app/OpenURL.h"
#include "app/Screens.h"
#include "fleet/TfrmAllegaCartella.h"
#include "fleet/TfrmSchedario_Chiavi.h"
#include "store/FleetFile.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Opens the attachments screen from the fleet card screen, runs `work` on it once it is up
// (work must close it), and waits until it has closed.
void withAttachments(const std::function<void(QDialog*)>& work) {
    // done is set only by poll, after work has returned, so this QVERIFY fails when open returned
    // before poll ever found the attachments screen as the active modal widget.
    bool done = false;
    std::function<void()> poll;
    // poll re-arms itself through zero-delay timers until the attachments screen is the active
    // modal widget. The timers fire inside the modal loop that TfrmAllegaCartella::open runs, so
    // work drives the screen while open has not yet returned.
    poll = [&] {
        auto* dialog = qobject_cast<TfrmAllegaCartella*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(0, poll);
            return;
        }
        // The QPointer notices whether work's own clicks destroyed the dialog. A failed QVERIFY or
        // QCOMPARE inside work returns from the lambda early. The check below then rejects the
        // still-visible screen, so open's modal loop ends.
        QPointer<QDialog> open(dialog);
        work(dialog);
        if (open && open->isVisible())
            open->done(QDialog::Rejected); // a failed check inside must not leave it up
        done = true;
    };
    QTimer::singleShot(0, poll);
    // The fleet card screen is passed as owner. open returns only once the screen has closed, by
    // which time poll has run.
    TfrmAllegaCartella::open(frmSchedario_Chiavi);
    QVERIFY(done);
}

// Lookups go by object name, so these tests depend on the exact names the attachments screen gives
// its widgets.
QLineEdit* edit(QWidget* w, const QString& name) {
    return w->findChild<QLineEdit*>(name);
}
QPushButton* button(QWidget* w, const QString& name) {
    return w->findChild<QPushButton*>(name);
}
// The card screen's lblFileNN/lblDescNN labels hold the three slots. The attachments screen reads
// them when it opens and writes them back on Applica.
QLabel* cardLabel(const QString& name) {
    return frmSchedario_Chiavi->findChild<QLabel*>(name);
}

} // namespace

class TestAttachments : public QObject {
    Q_OBJECT

    TestSandbox* box = nullptr;
    // The documents lie outside the sandbox, so a copy into the attachments folder can be told
    // apart from the chosen original.
    QTemporaryDir outside; // where the user's documents come from

    // Returns the absolute path of the new document. FileDialogs::Test::choose takes this path as
    // the answer the browse dialog will give.
    QString document(const QString& name, const QByteArray& content) {
        const QString path = QDir(outside.path()).filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return path;
    }

    // Path of a file inside the sandbox's Documenti_Allegati folder.
    QString attached(const QString& name) const {
        return box->file(QStringLiteral("Documenti_Allegati/") + name);
    }

    QByteArray attachedBytes(const QString& name) const {
        return box->readBytes(QStringLiteral("Documenti_Allegati/") + name);
    }

private slots:
    // Each test function gets a new sandbox and new screens, with the fleet card screen showing.
    // cleanup tears them down in the reverse order.
    void init() {
        box = new TestSandbox;
        Screens::createAll();
        frmSchedario_Chiavi->showScreen();
    }

    void cleanup() {
        Screens::destroyAll();
        delete box;
    }

    // Apri01 is disabled while slot 1 is empty. Sfoglia01 puts only the bare name into txtFile01,
    // not the chosen path. That enables Apri01, while Apri02 stays disabled.
    void attachCopiesIntoANewFolderAndOpens() {
        FileDialogs::Test::choose(document(QStringLiteral("libretto.pdf"), "PDF-1"));
        withAttachments([&](QDialog* d) {
            QVERIFY(!button(d, "btnApri01")->isEnabled());
            button(d, "btnSfoglia01")->click();
            QCOMPARE(FileDialogs::Test::lastTitle(),
                     QStringLiteral("Selezionare il file da allegare:"));
            QCOMPARE(FileDialogs::Test::lastFilter(), QStringLiteral("Tutti i file (*.*)"));
            QCOMPARE(edit(d, "txtFile01")->text(), QStringLiteral("libretto.pdf"));
            QVERIFY(button(d, "btnApri01")->isEnabled());
            QVERIFY(!button(d, "btnApri02")->isEnabled());
            // The copy is already made when browsing. Apri therefore opens the file in the
            // attachments folder, not the original, as the recorded path below shows.
            button(d, "btnApri01")->click();
            // The blanks around the description are trimmed on Applica: "  Libretto  " reaches
            // lblDesc01 as "Libretto".
            edit(d, "txtDesc01")->setText(QStringLiteral("  Libretto  "));
            button(d, "btnApplica")->click();
        });
        QCOMPARE(attachedBytes(QStringLiteral("libretto.pdf")), QByteArray("PDF-1"));
        QVERIFY(Msg::Test::shown().isEmpty());
        // TMisc::recorded lists each open request. The one entry expected here is a double quote,
        // the attachments folder in native separators, a separator, the name and a closing quote.
        QCOMPARE(TMisc::recorded(),
                 QStringList(QLatin1Char('"') +
                             QDir::toNativeSeparators(box->file("Documenti_Allegati")) +
                             QDir::separator() + QStringLiteral("libretto.pdf\"")));
        QCOMPARE(cardLabel("lblFile01")->text(), QStringLiteral("libretto.pdf"));
        QCOMPARE(cardLabel("lblDesc01")->text(), QStringLiteral("Libretto"));
    }

    // A name with blanks around it, " fattura.pdf ", shows trimmed in txtFile02. Only slot 2 holds
    // a name, so btnApri02 is the only enabled open button.
    void openingShowsTheCardsSlots() {
        cardLabel("lblFile02")->setText(QStringLiteral(" fattura.pdf "));
        cardLabel("lblDesc02")->setText(QStringLiteral("Fattura"));
        withAttachments([&](QDialog* d) {
            QCOMPARE(edit(d, "txtFile02")->text(), QStringLiteral("fattura.pdf"));
            QCOMPARE(edit(d, "txtDesc02")->text(), QStringLiteral("Fattura"));
            QCOMPARE(button(d, "btnApri01")->isEnabled(), false);
            QCOMPARE(button(d, "btnApri02")->isEnabled(), true);
            QCOMPARE(button(d, "btnApri03")->isEnabled(), false);
            button(d, "btnAnnulla")->click();
        });
    }

    void overwriteQuestion_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes replaces") << true;
        QTest::newRow("no keeps the folder's file") << false;
    }

    // A file of the same name already lies in the folder. Choosing one from outside asks the
    // overwrite question once. "yes" puts the new bytes in place and "no" keeps the old ones.
    // Either way the slot takes the name.
    void overwriteQuestion() {
        QFETCH(bool, yes);
        QDir(box->folder()).mkpath(QStringLiteral("Documenti_Allegati"));
        box->writeBytes(QStringLiteral("Documenti_Allegati/foto.jpg"), "OLD");
        FileDialogs::Test::choose(document(QStringLiteral("foto.jpg"), "NEW"));
        // The reply is queued before the screen opens; the question shown during browsing consumes
        // it.
        Msg::Test::answer(yes);
        withAttachments([&](QDialog* d) {
            button(d, "btnSfoglia03")->click();
            QCOMPARE(edit(d, "txtFile03")->text(), QStringLiteral("foto.jpg"));
            button(d, "btnApplica")->click();
        });
        QCOMPARE(Msg::Test::shown().size(), 1);
        QCOMPARE(Msg::Test::last().form, Msg::Form::Question);
        QCOMPARE(Msg::Test::last().text,
                 QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente un "
                                "file con lo stesso nome.\r\n\r\nSi vuole sovrascrivere il file "
                                "esistente?"));
        QCOMPARE(attachedBytes(QStringLiteral("foto.jpg")),
                 yes ? QByteArray("NEW") : QByteArray("OLD"));
        QCOMPARE(cardLabel("lblFile03")->text(), QStringLiteral("foto.jpg"));
    }

    // Choosing the very file that already lies in the folder copies nothing, whatever the
    // answer and however its path is spelled: the slot takes its name and the file stays whole.
    void theFileAlreadyInPlaceNeedsNoCopy_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << "Documenti_Allegati/foto.jpg" << true;
        QTest::newRow("no") << "Documenti_Allegati/foto.jpg" << false;
        // ".." and "." are resolved: this path names the same file as the rows above, so it too
        // needs no copy.
        QTest::newRow("another spelling")
            << "Documenti_Allegati/../Documenti_Allegati/./foto.jpg" << true;
    }

    void theFileAlreadyInPlaceNeedsNoCopy() {
        QFETCH(QString, chosen);
        QFETCH(bool, yes);
        QDir(box->folder()).mkpath(QStringLiteral("Documenti_Allegati"));
        box->writeBytes(QStringLiteral("Documenti_Allegati/foto.jpg"), "IN PLACE");
        FileDialogs::Test::choose(box->file(chosen));
        Msg::Test::answer(yes);
        withAttachments([&](QDialog* d) {
            button(d, "btnSfoglia02")->click();
            QCOMPARE(edit(d, "txtFile02")->text(), QStringLiteral("foto.jpg"));
            button(d, "btnApplica")->click();
        });
        QCOMPARE(Msg::Test::shown().size(), 1); // the question, and no error
        QCOMPARE(Msg::Test::last().form, Msg::Form::Question);
        QCOMPARE(attachedBytes(QStringLiteral("foto.jpg")), QByteArray("IN PLACE"));
        // The folder still holds only foto.jpg: no second copy or renamed file was made.
        QCOMPARE(QDir(box->file(QStringLiteral("Documenti_Allegati"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("foto.jpg")});
        QCOMPARE(cardLabel("lblFile02")->text(), QStringLiteral("foto.jpg"));
    }

    // An empty choice stands for a cancelled file dialog. The slot keeps "a.pdf" and Apri01 stays
    // enabled. Since nothing is copied, the attachments folder is never created.
    void cancellingTheDialogChangesNothing() {
        cardLabel("lblFile01")->setText(QStringLiteral("a.pdf"));
        FileDialogs::Test::choose(QString());
        withAttachments([&](QDialog* d) {
            button(d, "btnSfoglia01")->click();
            QCOMPARE(edit(d, "txtFile01")->text(), QStringLiteral("a.pdf"));
            QVERIFY(button(d, "btnApri01")->isEnabled());
            button(d, "btnAnnulla")->click();
        });
        QVERIFY(Msg::Test::shown().isEmpty());
        QVERIFY(!QFileInfo::exists(box->file(QStringLiteral("Documenti_Allegati"))));
    }

    // The eraser clears only the slot's file name, which disables Apri01. The description survives
    // Applica, and the file itself is not deleted.
    void eraserKeepsDescriptionAndFile() {
        QDir(box->folder()).mkpath(QStringLiteral("Documenti_Allegati"));
        box->writeBytes(QStringLiteral("Documenti_Allegati/a.pdf"), "A");
        cardLabel("lblFile01")->setText(QStringLiteral("a.pdf"));
        cardLabel("lblDesc01")->setText(QStringLiteral("Manuale"));
        withAttachments([&](QDialog* d) {
            d->findChild<QAbstractButton*>(QStringLiteral("imgCancella01"))->click();
            QCOMPARE(edit(d, "txtFile01")->text(), QString());
            QVERIFY(!button(d, "btnApri01")->isEnabled());
            button(d, "btnApplica")->click();
        });
        QCOMPARE(cardLabel("lblFile01")->text(), QString());
        QCOMPARE(cardLabel("lblDesc01")->text(), QStringLiteral("Manuale"));
        QVERIFY(QFileInfo::exists(attached(QStringLiteral("a.pdf"))));
    }

    // Browsing copies the document at once, so Annulla leaves the card's labels empty while b.pdf
    // stays in the folder.
    void cancelAfterACopyLeavesTheCard() {
        FileDialogs::Test::choose(document(QStringLiteral("b.pdf"), "B"));
        withAttachments([&](QDialog* d) {
            button(d, "btnSfoglia02")->click();
            edit(d, "txtDesc02")->setText(QStringLiteral("Nuova"));
            button(d, "btnAnnulla")->click();
        });
        QCOMPARE(cardLabel("lblFile02")->text(), QString());
        QCOMPARE(cardLabel("lblDesc02")->text(), QString());
        QVERIFY(QFileInfo::exists(attached(QStringLiteral("b.pdf"))));
    }

    void applyThenSaveStoresTheAttachments() {
        // Fills the card screen's text fields before saving, so the saved card carries values in
        // them and not just the attachments.
        for (auto [name, text] : {std::pair{"txtCodice", "K-1"},
                                  {"txtTipo", "Canoa"},
                                  {"txtUtilizzo", "10 € l'ora"},
                                  {"txtLuogo", "Riva"},
                                  {"txtPersone", "Documento"}})
            frmSchedario_Chiavi->findChild<QLineEdit*>(QString::fromLatin1(name))
                ->setText(QString::fromUtf8(text));
        FileDialogs::Test::choose(document(QStringLiteral("c.pdf"), "C"));
        withAttachments([&](QDialog* d) {
            button(d, "btnSfoglia01")->click();
            edit(d, "txtDesc01")->setText(QStringLiteral("Certificato"));
            edit(d, "txtDesc03")->setText(QStringLiteral("Solo descrizione"));
            button(d, "btnApplica")->click();
        });
        // Applica changes only the card screen's labels. The fleet file receives the slots only
        // when cmdSalva saves the card.
        frmSchedario_Chiavi->findChild<QAbstractButton*>(QStringLiteral("cmdSalva"))->click();
        FleetFile f;
        f.openForWriting();
        QCOMPARE(f.count(), 1);
        // readAt takes a 1-based position. Slot 3 shows that a description is stored even when no
        // file is attached.
        const TScheda card = f.readAt(1);
        QCOMPARE(card.File01, QStringLiteral("c.pdf"));
        QCOMPARE(card.Desc01, QStringLiteral("Certificato"));
        QCOMPARE(card.File03, QString());
        QCOMPARE(card.Desc03, QStringLiteral("Solo descrizione"));
    }

    void aFailedCopyIsReportedAndTheSlotKeepsItsName() {
        // A file stands where the attachments folder should be: nothing can be copied.
        box->writeBytes(QStringLiteral("Documenti_Allegati"), "not a folder");
        cardLabel("lblFile01")->setText(QStringLiteral("vecchio.pdf"));
        FileDialogs::Test::choose(document(QStringLiteral("nuovo.pdf"), "N"));
        withAttachments([&](QDialog* d) {
            button(d, "btnSfoglia01")->click();
            // The failed copy leaves txtFile01 with the old name, and Applica keeps it on the
            // card. The error message is the only message shown.
            QCOMPARE(edit(d, "txtFile01")->text(), QStringLiteral("vecchio.pdf"));
            button(d, "btnApplica")->click();
        });
        QCOMPARE(Msg::Test::shown().size(), 1);
        QCOMPARE(Msg::Test::last().icon, Msg::Icon::Error);
        QCOMPARE(Msg::Test::last().text,
                 QStringLiteral("Attenzione: non è stato possibile copiare il file nella cartella "
                                "dei documenti allegati.\n\r\n\rAccertarsi di possedere i "
                                "privilegi di scrittura nella cartella di installazione del "
                                "programma."));
        QCOMPARE(cardLabel("lblFile01")->text(), QStringLiteral("vecchio.pdf"));
    }

    // Before opening, a stored name is cut to its last part, with both "/" and "\" counting as
    // separators. The open request always points into the attachments folder.
    void openStaysInsideTheAttachmentsFolder_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("opened");
        QTest::newRow("plain name") << "a.pdf"
                                    << "a.pdf";
        QTest::newRow("parent folders") << "../../segreti.txt"
                                        << "segreti.txt";
        QTest::newRow("absolute path") << "/etc/passwd"
                                       << "passwd";
        QTest::newRow("windows path") << "C:\\Windows\\win.ini"
                                      << "win.ini";
    }

    // Apri01 is enabled by the stored name alone. The test checks only the path handed to the
    // opener, not that such a file exists.
    void openStaysInsideTheAttachmentsFolder() {
        QFETCH(QString, stored);
        QFETCH(QString, opened);
        cardLabel("lblFile01")->setText(stored);
        withAttachments([&](QDialog* d) {
            button(d, "btnApri01")->click();
            button(d, "btnAnnulla")->click();
        });
        QCOMPARE(TMisc::recorded(),
                 QStringList(QLatin1Char('"') +
                             QDir::toNativeSeparators(box->file("Documenti_Allegati")) +
                             QDir::separator() + opened + QLatin1Char('"')));
    }

    void keyboard() {
        // Enter in a field presses no button; Tab follows the table's order and leaves out the
        // erasers; Enter on a button that has the focus presses it.
        cardLabel("lblFile01")->setText(QStringLiteral("libretto.pdf"));
        FileDialogs::Test::choose(document(QStringLiteral("altro.pdf"), "X"));
        withAttachments([&](QDialog* d) {
            // Key clicks and focus changes need the dialog to be the active window.
            QVERIFY(QTest::qWaitForWindowActive(d));
            // Each field gets both Return (main keyboard) and Enter (keypad). Neither may close
            // the dialog, browse or change a slot.
            for (const char* name : {"txtDesc01", "txtFile02", "txtDesc03"}) {
                edit(d, name)->setFocus();
                QTest::keyClick(edit(d, name), Qt::Key_Return);
                QTest::keyClick(edit(d, name), Qt::Key_Enter);
            }
            QVERIFY(d->isVisible());
            QCOMPARE(FileDialogs::Test::lastTitle(), QString()); // no file dialog was asked for
            QCOMPARE(edit(d, "txtFile01")->text(), QStringLiteral("libretto.pdf"));
            // No push button is default or autoDefault. This is why Enter in a line edit reaches
            // no button.
            for (QPushButton* b : d->findChildren<QPushButton*>())
                QVERIFY2(!b->isDefault() && !b->autoDefault(), qPrintable(b->objectName()));

            // Fourteen Tab presses starting at txtFile01 visit the twelve focusable widgets and
            // then wrap to txtFile01 and btnSfoglia01. btnApri02 and btnApri03 are skipped because
            // their empty slots disable them. btnApri01 is visited because slot 1 holds
            // libretto.pdf.
            QStringList order;
            edit(d, "txtFile01")->setFocus();
            for (int i = 0; i < 14; ++i) {
                order << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QCOMPARE(order, QStringList({"txtFile01", "btnSfoglia01", "btnApri01", "txtDesc01",
                                         "txtFile02", "btnSfoglia02", "txtDesc02", "txtFile03",
                                         "btnSfoglia03", "txtDesc03", "btnApplica", "btnAnnulla",
                                         "txtFile01", "btnSfoglia01"}));
            button(d, "btnSfoglia01")->setFocus();
            // Return on a focused browse button presses it. The test dialog answers with
            // altro.pdf.
            QTest::keyClick(button(d, "btnSfoglia01"), Qt::Key_Return);
            QCOMPARE(edit(d, "txtFile01")->text(), QStringLiteral("altro.pdf"));
            button(d, "btnAnnulla")->setFocus();
            // Return on a focused Annulla closes without applying, so lblFile01 still reads
            // libretto.pdf afterwards.
            QTest::keyClick(button(d, "btnAnnulla"), Qt::Key_Return);
            QVERIFY(!d->isVisible());
        });
        QCOMPARE(cardLabel("lblFile01")->text(), QStringLiteral("libretto.pdf"));
    }

    void namesTheCardCannotHoldAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        const QString chars = QStringLiteral("caratteri che non possono essere memorizzati");
        // The euro sign is in Windows-1252 and is accepted. Greek letters are not, and are
        // refused.
        QTest::newRow("outside Windows-1252") << QStringLiteral("Ελλάδα.pdf") << chars;
        QTest::newRow("Euro sign fits") << QStringLiteral("ricevuta € 20.pdf") << QString();
        // A trailing blank would be trimmed away when stored, so the card would name a file the
        // folder does not hold.
        QTest::newRow("blank at the end") << QStringLiteral("nota.txt ") << chars;
        // 246 + 4 = 250 characters is the longest name accepted. 247 + 4 = 251 is refused as too
        // long.
        QTest::newRow("250 characters") << QString(246, QLatin1Char('a')) + ".pdf" << QString();
        QTest::newRow("251 characters")
            << QString(247, QLatin1Char('a')) + ".pdf" << QStringLiteral("troppo lungo");
    }

    void namesTheCardCannotHoldAreRefused() {
        // A name the card would store changed must not be attached: the card would name a file
        // that is not in the folder.
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        cardLabel("lblFile01")->setText(QStringLiteral("libretto.pdf"));
        FileDialogs::Test::choose(document(name, "DOC"));
        withAttachments([&](QDialog* d) {
            button(d, "btnSfoglia01")->click();
            button(d, "btnApplica")->click();
        });
        // Accepted names: no message appears, the label takes the name unchanged, and the
        // document's bytes are copied under that name.
        if (refusal.isEmpty()) {
            QVERIFY2(Msg::Test::shown().isEmpty(),
                     qPrintable(Msg::Test::shown().isEmpty() ? QString() : Msg::Test::last().text));
            QCOMPARE(cardLabel("lblFile01")->text(), name);
            QCOMPARE(attachedBytes(name), QByteArray("DOC"));
            return;
        }
        QCOMPARE(Msg::Test::shown().size(), 1);
        QCOMPARE(Msg::Test::last().icon, Msg::Icon::Warning);
        QVERIFY2(Msg::Test::last().text.contains(refusal), qPrintable(Msg::Test::last().text));
        QCOMPARE(cardLabel("lblFile01")->text(), QStringLiteral("libretto.pdf"));
        // A refused name is never copied: the folder either does not exist or holds no files.
        QVERIFY(
            !QDir(box->file(QStringLiteral("Documenti_Allegati"))).exists() ||
            QDir(box->file(QStringLiteral("Documenti_Allegati"))).entryList(QDir::Files).isEmpty());
    }

    void fileDialogListsEveryFile() {
        // "Tutti i file (*.*)" shows names without an extension too.
        QTemporaryDir folder;
        for (const char* name : {"LEGGIMI", "fattura.pdf"}) {
            QFile f(QDir(folder.path()).filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Turns off the recorded answers, so a real QFileDialog comes up for whenModal to inspect.
        FileDialogs::Test::record(false);
        QStringList listed;
        QString caption;
        whenModal<QFileDialog>([&](QFileDialog* dialog) {
            caption = dialog->nameFilters().join(QLatin1Char('|'));
            // Points the dialog at the temporary folder so that the model lists only the two files
            // made above.
            dialog->setDirectory(folder.path());
            auto* model = dialog->findChild<QFileSystemModel*>();
            QVERIFY(model);
            const QModelIndex at = model->index(folder.path());
            // QFileSystemModel fills its rows asynchronously. QTRY_VERIFY waits for the first row,
            // and the short wait lets the second one arrive.
            QTRY_VERIFY(model->rowCount(at) >= 1);
            QTest::qWait(50);
            for (int r = 0; r < model->rowCount(at); ++r)
                listed << model->index(r, 0, at).data().toString();
            // Rejecting is a cancelled browse: slot 1 stays as it was, and Annulla then closes the
            // attachments screen.
            dialog->reject();
        });
        withAttachments([&](QDialog* d) {
            button(d, "btnSfoglia01")->click();
            button(d, "btnAnnulla")->click();
        });
        QCOMPARE(caption, QStringLiteral("Tutti i file (*.*)"));
        listed.sort();
        // The name without an extension is listed next to fattura.pdf, so the "*.*" filter hides
        // nothing.
        QCOMPARE(listed, QStringList({"LEGGIMI", "fattura.pdf"}));
    }
};

QTEST_MAIN(TestAttachments)
#include "tst_attachments.moc"
