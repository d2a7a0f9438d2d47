// The safety copy and the restore from the start menu: the reminder, the folder asked for, the
// progress and its cancel button, the restore's question, and every message owed at the end.
#include "ModalHelpers.h"
#include "TestSupport.h"
#include "store/ArchiveFixtures.h"

#include "app/Clock.h"
#include "app/Errors.h"
#include "app/FileDialogs.h"
#include "app/Messages.h"
#include "app/Screens.h"
#include "app/TfrmAvvio.h"
#include "backup/Backup.h"
#include "backup/TfrmAvanzamento.h"
#include "backup/TfrmRipristino.h"
#include "store/Durable.h"
#include "store/FileLock.h"
#include "store/Restore.h"
#include "store/SafetyCopy.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QtTest>

#include <memory>

using namespace ArchiveFixtures;

namespace {

// The fixed moment that init sets the clock to. The names and dates the tests expect derive from
// it; for example, a copy made now is named with the suffix _10-00.
const QDateTime kNow(QDate(2025, 7, 6), QTime(10, 0));

// Returns null when no button has the given name.
QPushButton* startButton(const char* name) {
    return frmAvvio->findChild<QPushButton*>(QString::fromLatin1(name));
}

// The reminder panel. Its visibility, not its text, tells whether a reminder is due.
QFrame* reminderBox() {
    return frmAvvio->findChild<QFrame*>(QStringLiteral("panPromemoria"));
}

QString reminderText() {
    return frmAvvio->findChild<QLabel*>(QStringLiteral("lblPromemoria"))->text();
}

// Strips the markup from a label's rich text, so the text can be compared with the panel's
// accessible name, which holds the plain form.
QString plain(const QString& rich) {
    return QTextDocumentFragment::fromHtml(rich).toPlainText();
}

// A folder on "another stick", with blanks and accents on the way to it.
struct Stick {
    // The temporary directory is removed together with the Stick, taking the copy folder with it.
    QTemporaryDir dir;
    QString path;
    // path is built from dir, so dir must stay declared before path, because members are
    // initialised in declaration order.
    Stick() : path(QDir(dir.path()).filePath(QStringLiteral("Copie di sicurezza/Perché è così"))) {
        // mkpath creates every missing level, including the folder whose name has blanks and the
        // one whose name has accents.
        QDir().mkpath(path);
    }
    QStringList entries() const {
        // Hidden entries are listed too, so a hidden leftover from a cancelled or failed copy
        // still counts against an empty folder.
        return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

// Notes each progress screen shown: its caption, whether it was modal over everything, and the
// phases its label went through.
class ProgressWatch : public QObject {
public:
    // One caption per Show of a progress screen, in order. A single entry therefore means one
    // screen, shown once.
    QStringList captions;
    bool modal = false;
    // The filter sits on the whole application, because the progress screen only comes into being
    // during the click.
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* screen = qobject_cast<TfrmAvanzamento*>(watched)) {
                captions.append(screen->windowTitle());
                // Overwritten at every Show, so it describes the last progress screen. It is true
                // only with application modality and a progress bar named prgAvanzamento.
                modal = screen->windowModality() == Qt::ApplicationModal &&
                        screen->findChild<QProgressBar*>(QStringLiteral("prgAvanzamento"));
            }
        return false;
    }
};

} // namespace

class TestBackup : public QObject {
    Q_OBJECT

    std::unique_ptr<TestSandbox> box;

private slots:
    // Each row starts with a fresh sandbox, the fixed clock, and an archive of 5 cards and 7
    // rentals, the counts the restore question later shows for the copy. Only then are the screens
    // created and the menu shown.
    void init() {
        box = std::make_unique<TestSandbox>();
        Clock::setFixed(kNow);
        build(5, 7, QStringLiteral("A"));
        Screens::createAll();
        frmAvvio->showScreen();
    }
    void cleanup() {
        // Screens go before the sandbox is reset, the reverse of init.
        Screens::destroyAll();
        box.reset();
    }

    void theReminderShowsUntilACopyIsMade_data() {
        QTest::addColumn<QDateTime>("last"); // invalid: none made yet
        QTest::addColumn<QString>("shown");  // empty: no reminder
        QTest::newRow("no copy yet") << QDateTime() << Backup::kNoCopyYet;
        QTest::newRow("eight days ago")
            << kNow.addDays(-8) << Backup::kLastCopyOld.arg(QStringLiteral("28/06/2025"));
        // Seven days and one minute ago already earns a reminder, while exactly seven days does
        // not, so the reminder starts strictly after seven days. The date shown is the day of the
        // last copy.
        QTest::newRow("seven days and a minute ago")
            << kNow.addDays(-7).addSecs(-60)
            << Backup::kLastCopyOld.arg(QStringLiteral("29/06/2025"));
        QTest::newRow("seven days ago to the minute") << kNow.addDays(-7) << QString();
        QTest::newRow("yesterday") << kNow.addDays(-1) << QString();
    }
    void theReminderShowsUntilACopyIsMade() {
        QFETCH(QDateTime, last);
        QFETCH(QString, shown);
        // With an invalid time nothing is remembered, so the menu sees no copy at all.
        if (last.isValid())
            SafetyCopy::remember(last, box->file(QStringLiteral("Copie/Onderia_copia_x")));
        // The menu is hidden and shown again so that showScreen reads the last copy afresh.
        frmAvvio->hide();
        frmAvvio->showScreen();
        QCOMPARE(reminderBox()->isVisible(), !shown.isEmpty());
        if (shown.isEmpty())
            return;
        QCOMPARE(reminderText(), shown);
        QCOMPARE(reminderBox()->accessibleName(), plain(shown));
        QVERIFY(Msg::Test::shown().isEmpty()); // a line on the menu, never a message box

        Stick stick;
        FileDialogs::Test::choose(stick.path);
        // Making a copy must hide the reminder straight away, without showing the menu again.
        QTest::mouseClick(startButton("btnCopia"), Qt::LeftButton);
        QCOMPARE(stick.entries().size(), 1);
        QVERIFY(!reminderBox()->isVisible());
        // And it stays away when the menu is shown again, until seven days have passed.
        frmAvvio->hide();
        frmAvvio->showScreen();
        QVERIFY(!reminderBox()->isVisible());
        // The clock moves seven days and a minute past the new copy, which brings the reminder
        // back, dated to the day of that copy.
        Clock::setFixed(kNow.addDays(7).addSecs(60));
        frmAvvio->hide();
        frmAvvio->showScreen();
        QCOMPARE(reminderText(), Backup::kLastCopyOld.arg(QStringLiteral("06/07/2025")));
    }

    // The two buttons come after every control the menu had (the board's button first), by the
    // keyboard too.
    void theCopyButtonsComeLastInTheKeyboardOrder() {
        // The window is activated so that focus changes and Tab presses take effect.
        frmAvvio->activateWindow();
        startButton("btnMezziInMare")->setFocus();
        QTest::keyClick(startButton("btnMezziInMare"), Qt::Key_Tab);
        QCOMPARE(frmAvvio->focusWidget(), startButton("btnCopia"));
        QTest::keyClick(startButton("btnCopia"), Qt::Key_Tab);
        QCOMPARE(frmAvvio->focusWidget(), startButton("btnRipristina"));
        // In the focus chain, btnCopia comes two steps after imgEsci, so exactly one control lies
        // between them.
        QCOMPARE(startButton("imgEsci")->nextInFocusChain()->nextInFocusChain(),
                 startButton("btnCopia"));
        // The tooltip text doubles as the accessible description.
        QCOMPARE(startButton("btnCopia")->accessibleDescription(),
                 startButton("btnCopia")->toolTip());
    }

    void aCopyFromTheStartMenu() {
        Stick stick;
        ProgressWatch watch;
        FileDialogs::Test::choose(stick.path);
        startButton("btnCopia")->setFocus();
        // Return on the focused button, rather than a click, covers the keyboard path.
        QTest::keyClick(startButton("btnCopia"), Qt::Key_Return);
        QCOMPARE(FileDialogs::Test::lastTitle(),
                 QStringLiteral("Scegliere la cartella in cui salvare la copia di sicurezza:"));
        // Exactly one progress screen, shown once, whose caption starts with one blank like the
        // other window captions.
        QCOMPARE(watch.captions, QStringList{QStringLiteral(" Copia di sicurezza")});
        QVERIFY(watch.modal);
        // The copy folder is named from the clock to the minute, so with the clock fixed its name
        // is known exactly.
        const QString copy =
            QDir(stick.path).filePath(QStringLiteral("Onderia_copia_2025-07-06_10-00"));
        // Only one message appears: the information that says where the copy went, given with
        // native separators.
        QCOMPARE(Msg::Test::shown().size(), 1);
        QCOMPARE(Msg::Test::last().icon, Msg::Icon::Information);
        QCOMPARE(Msg::Test::last().text, Backup::kCopyDone.arg(QDir::toNativeSeparators(copy)));
        QFile index(QDir(copy).filePath(QStringLiteral("Indice_copia.txt")));
        // The index file inside the copy must open and parse.
        QVERIFY(index.open(QIODevice::ReadOnly) && CopyIndex::parse(index.readAll()));
        QVERIFY(frmAvvio->findChildren<TfrmAvanzamento*>().isEmpty());
        // The next choice opens beside it.
        FileDialogs::Test::choose(QString());
        QTest::mouseClick(startButton("btnCopia"), Qt::LeftButton);
        QCOMPARE(FileDialogs::Test::lastStart(), stick.path);
        QCOMPARE(Msg::Test::shown().size(), 1); // a cancelled choice says nothing
    }

    // "Annulla" or Esc on the progress stops the copy at its next block: nothing is left.
    void cancellingTheCopyLeavesNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Annulla") << false;
        QTest::newRow("Esc") << true;
    }
    void cancellingTheCopyLeavesNothing() {
        QFETCH(bool, escape);
        // Large enough for the copy to last while the screen is there to be used.
        writeFile(QStringLiteral("Documenti_Allegati/video del varo.mp4"),
                  QByteArray(48 << 20, 'v'));
        Stick stick;
        FileDialogs::Test::choose(stick.path);
        // The callback cancels as soon as the progress screen is up, through Esc or through the
        // Annulla button.
        whenModal<TfrmAvanzamento>([escape](TfrmAvanzamento* screen) {
            if (escape)
                QTest::keyClick(screen, Qt::Key_Escape);
            else
                screen->findChild<QPushButton*>(QStringLiteral("btnAnnulla"))->click();
        });
        QTest::mouseClick(startButton("btnCopia"), Qt::LeftButton);
        // After the cancelled message, the stick holds not even a partial file and no copy is
        // remembered, so the reminder would still show.
        QCOMPARE(Msg::Test::last().text, Backup::kCopyCancelled);
        QVERIFY(stick.entries().isEmpty());
        QVERIFY(!SafetyCopy::last().made.isValid());
    }

    void aCopyThatCannotBeMadeIsSaid_data() {
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("said");
        QTest::newRow("into the attachments folder")
            << "attachments" << Backup::kCopyInsideAttachments;
        QTest::newRow("another desk writing") << "busy" << kArchiveBusy;
        QTest::newRow("a fleet file of another program")
            << "foreign" << kBadFile.arg(QStringLiteral("Vuvedi_Duvav.pro"));
        QTest::newRow("a stick that refuses its writes") << "refused" << Backup::kCopyFailed;
    }
    void aCopyThatCannotBeMadeIsSaid() {
        QFETCH(QString, problem);
        QFETCH(QString, said);
        Stick stick;
        // The stick is the destination in every case except the attachments one.
        QString into = stick.path;
        // Opened only in the busy case; in the other cases it stays closed.
        QFile holder(box->file(QStringLiteral("Vuvedi_Duvav.pro")));
        if (problem == QStringLiteral("attachments")) {
            into = box->file(QStringLiteral("Documenti_Allegati/Fatture 2025"));
        } else if (problem == QStringLiteral("busy")) {
            // Shortens the lock wait to 100, so the busy case fails quickly.
            FileLock::setWaitForTest(100);
            holder.open(QIODevice::ReadWrite);
            // The exclusive lock is held through the click, so the archive reads as in use.
            FileLock::acquire(holder, FileLock::Mode::Exclusive);
        } else if (problem == QStringLiteral("foreign")) {
            // A fleet file that has the size of one card record but is filled with x bytes must be
            // refused by name.
            box->writeBytes(QStringLiteral("Vuvedi_Duvav.pro"), QByteArray(TScheda::kSize, 'x'));
        } else {
            // The stick refuses its writes (full, or locked against writing).
            Durable::setFaultForTest([&stick](Durable::Step step, const QString& path) {
                // Only writes under the stick fail, so the archive can still be read.
                return step == Durable::Step::Write && path.startsWith(stick.path);
            });
        }
        FileDialogs::Test::choose(into);
        QTest::mouseClick(startButton("btnCopia"), Qt::LeftButton);
        // The fault is cleared right after the click, so cleanup and later rows write normally.
        Durable::setFaultForTest(nullptr);
        // Whatever the cause, the outcome is one message, nothing left on the stick and no copy
        // remembered.
        QCOMPARE(Msg::Test::shown().size(), 1);
        QCOMPARE(Msg::Test::last().text, said);
        QVERIFY(stick.entries().isEmpty());
        QVERIFY(!SafetyCopy::last().made.isValid());
    }

    // A copy beside the archive, in the program folder, is made only when the user says so.
    void aCopyBesideTheArchiveIsAskedFor_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Sì") << true;
        QTest::newRow("No") << false;
    }
    void aCopyBesideTheArchiveIsAskedFor() {
        QFETCH(bool, yes);
        // A Copie folder inside the sandbox counts as being beside the archive.
        const QString into = box->file(QStringLiteral("Copie"));
        QDir().mkpath(into);
        // Presets the answer given to the question.
        Msg::Test::answer(yes);
        FileDialogs::Test::choose(into);
        QTest::mouseClick(startButton("btnCopia"), Qt::LeftButton);
        // The question always comes first. With Sì, a second message follows and one folder is
        // made; with No, nothing is made.
        QCOMPARE(Msg::Test::shown().first().form, Msg::Form::Question);
        QCOMPARE(Msg::Test::shown().first().text, Backup::kCopyBesideTheArchive);
        QCOMPARE(Msg::Test::shown().size(), yes ? 2 : 1);
        QCOMPARE(QDir(into).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), yes ? 1 : 0);
    }

    // The copy's date and its cards and rentals beside the archive's; "Ripristina" brings it
    // back, "Annulla" and Esc leave everything as it was.
    void aRestoreFromTheStartMenu_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Ripristina") << "Ripristina";
        QTest::newRow("Annulla") << "Annulla";
        QTest::newRow("Esc") << "Esc";
    }
    void aRestoreFromTheStartMenu() {
        QFETCH(QString, answer);
        Stick stick;
        // The copy is made at a set time, so the question shows that time. Three cards and two
        // rentals are then added, giving 5 against 8 cards and 7 against 9 rentals.
        const QString copy =
            SafetyCopy::make(stick.path, QDateTime(QDate(2025, 7, 5), QTime(14, 7)), {});
        const QMap<QString, QByteArray> copied = archive();
        addCards(3, QStringLiteral("B"));
        addRentals(2, QStringLiteral("B"));
        // A snapshot of every file in the sandbox, used to prove that Annulla and Esc change
        // nothing.
        const QMap<QString, QByteArray> before = filesIn(box->folder());

        QMap<QString, QString> seen;
        bool annullaHadTheFocus = false;
        whenModal<TfrmRipristino>([&](TfrmRipristino* screen) {
            // Every label's text is recorded by object name while the screen is still up.
            for (QLabel* label : screen->findChildren<QLabel*>())
                seen.insert(label->objectName(), label->text());
            // The visibility of lblMeno is stored under a made-up key beside the label texts.
            seen.insert(QStringLiteral("lblMeno visible"),
                        screen->findChild<QLabel*>(QStringLiteral("lblMeno"))->isVisible()
                            ? QStringLiteral("yes")
                            : QStringLiteral("no"));
            annullaHadTheFocus = screen->focusWidget() && screen->focusWidget()->objectName() ==
                                                              QStringLiteral("btnAnnulla");
            if (answer == QStringLiteral("Esc"))
                QTest::keyClick(screen, Qt::Key_Escape);
            else
                screen->findChild<QPushButton*>(QStringLiteral("btn") + answer)->click();
        });
        FileDialogs::Test::choose(copy);
        QTest::mouseClick(startButton("btnRipristina"), Qt::LeftButton);
        QCOMPARE(FileDialogs::Test::lastTitle(),
                 QStringLiteral("Scegliere la cartella della copia di sicurezza da ripristinare:"));
        // The label text is compared after removing U+200B zero-width spaces.
        QCOMPARE(seen.value(QStringLiteral("lblCartella")).remove(QChar(0x200B)),
                 QDir::toNativeSeparators(copy));
        QCOMPARE(seen.value(QStringLiteral("lblDataCopia")),
                 QStringLiteral("05/07/2025 alle 14:07"));
        QCOMPARE(seen.value(QStringLiteral("lblSchedeCopia")), QStringLiteral("5"));
        QCOMPARE(seen.value(QStringLiteral("lblSchedeAttuali")), QStringLiteral("8"));
        QCOMPARE(seen.value(QStringLiteral("lblNoleggiCopia")), QStringLiteral("7"));
        QCOMPARE(seen.value(QStringLiteral("lblNoleggiAttuali")), QStringLiteral("9"));
        QCOMPARE(seen.value(QStringLiteral("lblMeno visible")), QStringLiteral("yes"));
        // The name of the folder where the current archive is set aside is built from the clock.
        QVERIFY(seen.value(QStringLiteral("lblPrima"))
                    .contains(QStringLiteral("Onderia_prima_del_ripristino_2025-07-06_10-00")));
        QVERIFY(annullaHadTheFocus);

        if (answer != QStringLiteral("Ripristina")) {
            QVERIFY(Msg::Test::shown().isEmpty());
            QCOMPARE(filesIn(box->folder()), before);
            return;
        }
        // After Ripristina, the archive matches the copy byte for byte.
        QCOMPARE(archive(), copied);
        const QString aside =
            box->file(QStringLiteral("Onderia_prima_del_ripristino_2025-07-06_10-00"));
        QCOMPARE(Msg::Test::last().icon, Msg::Icon::Information);
        QCOMPARE(Msg::Test::last().text,
                 Backup::kRestoreDone.arg(QStringLiteral("05/07/2025 alle 14:07"),
                                          QDir::toNativeSeparators(aside)));
        // The set-aside folder holds the 8 cards the archive had before the restore.
        QCOMPARE(Restore::inspect(aside).cards, 8);
    }

    void aCopyThatCannotBeRestoredIsNamed_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("asked"); // the question came before the damage was found
        QTest::newRow("no copy") << "none" << Backup::kNotACopy << false;
        QTest::newRow("a file missing")
            << "missing" << Backup::kCopyFileMissing.arg(QStringLiteral("Dizidov_Izevude.pro"))
            << false;
        QTest::newRow("a damaged attachment")
            << "damaged"
            << Backup::kCopyFileDamaged.arg(QDir::toNativeSeparators(
                   QStringLiteral("Documenti_Allegati/Libretto pedalò.pdf")))
            << true;
        QTest::newRow("a store of another shape")
            << "store" << Backup::kCopyFileOtherShape.arg(QStringLiteral("unins000.dll")) << false;
    }
    void aCopyThatCannotBeRestoredIsNamed() {
        QFETCH(QString, damage);
        QFETCH(QString, said);
        QFETCH(bool, asked);
        Stick stick;
        // Each case starts from a good copy made at kNow. One card added afterwards means a
        // restore would change the archive.
        QString copy = SafetyCopy::make(stick.path, kNow, {});
        addCards(1, QStringLiteral("B"));
        if (damage == QStringLiteral("none")) {
            copy = stick.path; // the folder that holds the copy, not the copy
        } else if (damage == QStringLiteral("missing")) {
            QFile::remove(QDir(copy).filePath(QStringLiteral("Dizidov_Izevude.pro")));
        } else if (damage == QStringLiteral("damaged")) {
            // The archive's attachment is changed and the copy's one is overwritten at its first
            // byte. The asked column is true for this row, so this damage is found only after the
            // question.
            writeFile(QStringLiteral("Documenti_Allegati/Libretto pedalò.pdf"), "cambiato");
            QFile f(QDir(copy).filePath(QStringLiteral("Documenti_Allegati/Libretto pedalò.pdf")));
            f.open(QIODevice::ReadWrite);
            f.write("X");
        } else {
            QFile f(QDir(copy).filePath(QStringLiteral("unins000.dll")));
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write("[Accesso]\r\nValore=\r\n");
            f.close();
            // The copy is re-indexed after its store file is rewritten, and the row expects the
            // store to be refused for its shape before any question.
            reindex(copy);
        }
        // A snapshot of the sandbox, so the final check can prove the failed restore left the
        // archive untouched.
        const QMap<QString, QByteArray> before = filesIn(box->folder());
        bool questioned = false;
        whenModal<TfrmRipristino>([&](TfrmRipristino* screen) {
            questioned = true;
            screen->findChild<QPushButton*>(QStringLiteral("btnRipristina"))->click();
        });
        FileDialogs::Test::choose(copy);
        QTest::mouseClick(startButton("btnRipristina"), Qt::LeftButton);
        // Whether the question appeared must match the row, and in every case one warning names
        // the problem.
        QCOMPARE(questioned, asked);
        QCOMPARE(Msg::Test::shown().size(), 1);
        QCOMPARE(Msg::Test::last().icon, Msg::Icon::Warning);
        QCOMPARE(Msg::Test::last().text, said);
        // A failed restore leaves every sandbox file as it was.
        QCOMPARE(filesIn(box->folder()), before);
    }
};

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
