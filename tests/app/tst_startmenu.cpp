/*
 * Drives the start menu through Qt Test and checks its layout, its picture buttons, the screens
 * each tile opens, and how each screen returns to the menu or ends the program. init builds a
 * fresh sandbox, creates the screens through Screens and shows the menu; cleanup destroys the
 * screens and then the sandbox, so each row starts from the menu alone. ShowHideLog filters Show
 * and Hide events to record the order in which screens switch, and startButton finds a menu
 * control by object name. Modal screens are handled through whenModal callbacks, which read each
 * screen and close it through its btnChiudi button.
 */
#include "ModalHelpers.h"
#include "TestSupport.h"

#include "access/TfrmPassword.h"
#include "app/AppScreen.h"
#include "app/Messages.h"
#include "app/OpenURL.h"
#include "app/Screens.h"
#include "app/TfrmAvvio.h"
#include "app/Theme.h"
#include "fleet/TfrmSchedario_Chiavi.h"
#include "help/TfrmGuida.h"
#include "help/TfrmInfo.h"
#include "help/TfrmSplash.h"
#include "history/TfrmMenuRiepilogo.h"
#include "rentals/TfrmMenuOperazioni.h"
#include "rentals/TfrmRiconsegne.h"
#include "rentals/TfrmRitiri.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {

// Records the order in which screens are shown and hidden.
class ShowHideLog : public QObject {
public:
    // Each entry is "show " or "hide " followed by the watched widget's object name, in order of
    // arrival. The tests give the screens fixed names first, so the entries read as known words.
    QStringList entries;
    // One log can watch several screens, and their events interleave in the one list, which is
    // what lets a test check their relative order.
    void watch(QWidget* screen) { screen->installEventFilter(this); }

protected:
    // Only Show and Hide events are noted; every other event type passes by unrecorded.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            entries << QStringLiteral("show ") + watched->objectName();
        else if (event->type() == QEvent::Hide)
            entries << QStringLiteral("hide ") + watched->objectName();
        // Returning false lets every event reach the widget, so the log only observes and never
        // changes how a screen behaves.
        return false;
    }
};

// findChild searches all descendants of the menu, not only its direct children, and matches only
// QPushButton. A missing or differently typed control stops the whole run with qFatal, instead of
// failing later on a null pointer.
QPushButton* startButton(const char* name) {
    auto* control = frmAvvio->findChild<QPushButton*>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

} // namespace

// Lets data rows carry the address of a global screen pointer. Qt Test collects a _data function's
// rows before running init for them, and cleanup destroys the screens between rows, so a stored
// pointer value would be stale. Storing the address defers the read until the test body runs.
Q_DECLARE_METATYPE(QWidget**)

class TestStartMenu : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layout();
    void pictureButtonsAreRealButtons_data();
    void pictureButtonsAreRealButtons();
    void tilesOpenTheirApplication_data();
    void tilesOpenTheirApplication();
    void applicationScreensReturnToTheStartMenu_data();
    void applicationScreensReturnToTheStartMenu();
    void closingTheStartMenuEndsTheProgram();
    void esciEndsTheProgram();
    void siteOpensTheMakersAddress();
    void infoAndSplashAreModalAndDiscarded();
    void helpTwiceShowsTwoFreshScreens();
    void loginToApplicationAndBack();

private:
    // Created in init and deleted in cleanup, so each row gets a sandbox of its own.
    TestSandbox* sandbox = nullptr;
};

void TestStartMenu::init() {
    sandbox = new TestSandbox;
    // The sandbox exists before any screen is created, and cleanup deletes it only after the
    // screens are gone, so no screen outlives it.
    Screens::createAll();
    frmAvvio->showScreen();
}

void TestStartMenu::cleanup() {
    // The reverse of init: first the screens, then the sandbox.
    Screens::destroyAll();
    delete sandbox;
    sandbox = nullptr;
}

void TestStartMenu::layout() {
    QCOMPARE(frmAvvio->windowTitle(), QStringLiteral(" Onderia"));
    // The container keeps the theme's fixed size, and the bounds check below measures against its
    // rect.
    QCOMPARE(frmAvvio->content()->size(), Theme::kContentSize);
    // Every control lies wholly inside the fixed container.
    for (QWidget* control : frmAvvio->content()->findChildren<QWidget*>()) {
        // QVERIFY2 prints the object name of the first control found out of bounds.
        QVERIFY2(frmAvvio->content()->rect().contains(control->geometry()),
                 qPrintable(control->objectName()));
    }
    // Both title pictures must carry a non-empty accessible name.
    QVERIFY(!frmAvvio->findChild<QLabel*>(QStringLiteral("imgTitolo"))->accessibleName().isEmpty());
    QVERIFY(!frmAvvio->findChild<QLabel*>(QStringLiteral("imgSottotitolo"))
                 ->accessibleName()
                 .isEmpty());
    // Every window caption begins with one blank.
    for (QWidget* screen :
         {static_cast<QWidget*>(frmPassword), static_cast<QWidget*>(frmAvvio),
          static_cast<QWidget*>(frmSchedario_Chiavi), static_cast<QWidget*>(frmMenuOperazioni),
          static_cast<QWidget*>(frmRitiri), static_cast<QWidget*>(frmRiconsegne),
          static_cast<QWidget*>(frmMenuRiepilogo)}) {
        // Exactly one leading blank passes. A title that starts with two blanks fails, and so does
        // a title with no blank.
        QVERIFY2(screen->windowTitle().startsWith(QLatin1Char(' ')) &&
                     !screen->windowTitle().startsWith(QStringLiteral("  ")),
                 qPrintable(screen->windowTitle()));
    }
}

// Each row pairs a control's object name with the accessible name it must expose. The img and btn
// rows of one tile share a name, so the picture and its caption read alike.
void TestStartMenu::pictureButtonsAreRealButtons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessible");
    QTest::newRow("imgApp01") << "imgApp01"
                              << "Vuvedi Duvav";
    QTest::newRow("btnApp01") << "btnApp01"
                              << "Vuvedi Duvav";
    QTest::newRow("imgApp02") << "imgApp02"
                              << "Ritiri e Riconsegne";
    QTest::newRow("btnApp02") << "btnApp02"
                              << "Ritiri e Riconsegne";
    QTest::newRow("imgApp03") << "imgApp03"
                              << "Dizidov Izevude";
    QTest::newRow("btnApp03") << "btnApp03"
                              << "Dizidov Izevude";
    QTest::newRow("imgInfo") << "imgInfo"
                             << "Informazioni";
    QTest::newRow("imgGuida") << "imgGuida"
                              << "Guida";
    QTest::newRow("imgCopyright") << "imgCopyright"
                                  << "Copyright";
    QTest::newRow("imgSito") << "imgSito"
                             << "Sito web";
    QTest::newRow("imgEsci") << "imgEsci"
                             << "Esci";
    QTest::newRow("btnCopia") << "btnCopia"
                              << "Copia di sicurezza";
    QTest::newRow("btnRipristina") << "btnRipristina"
                                   << "Ripristina una copia";
}

void TestStartMenu::pictureButtonsAreRealButtons() {
    QFETCH(QString, name);
    QFETCH(QString, accessible);
    // Every picture must be a real QPushButton. A QLabel with the same name would not match
    // findChild<QPushButton*>, and startButton would stop the run.
    QPushButton* control = startButton(qPrintable(name));
    QCOMPARE(control->accessibleName(), accessible);
    QCOMPARE(control->cursor().shape(), Qt::PointingHandCursor);
    // focusPolicy is a flag set, and the TabFocus bit is also part of StrongFocus, so either
    // policy passes.
    QVERIFY(control->focusPolicy() & Qt::TabFocus);
    QVERIFY(!control->icon().isNull());
}

// key carries a Qt::Key value as an int, where 0 means a mouse click. The rows mix picture and
// caption controls with Return, Space and the mouse, so each tile is pressed in more than one way.
void TestStartMenu::tilesOpenTheirApplication_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QWidget**>("screen");
    QTest::addColumn<int>("key"); // 0: the mouse
    // The addresses of the globals are stored, not their values, because init rebuilds the screens
    // for every row.
    auto fleet = reinterpret_cast<QWidget**>(&frmSchedario_Chiavi);
    auto operations = reinterpret_cast<QWidget**>(&frmMenuOperazioni);
    auto history = reinterpret_cast<QWidget**>(&frmMenuRiepilogo);
    QTest::newRow("imgApp01") << "imgApp01" << fleet << 0;
    QTest::newRow("btnApp01, Enter") << "btnApp01" << fleet << int(Qt::Key_Return);
    QTest::newRow("imgApp02") << "imgApp02" << operations << 0;
    QTest::newRow("btnApp02, space") << "btnApp02" << operations << int(Qt::Key_Space);
    QTest::newRow("imgApp03, space") << "imgApp03" << history << int(Qt::Key_Space);
    QTest::newRow("btnApp03") << "btnApp03" << history << 0;
}

void TestStartMenu::tilesOpenTheirApplication() {
    QFETCH(QString, control);
    QFETCH(QWidget**, screen);
    QFETCH(int, key);
    // Fixed object names make the expected log entries independent of each screen's real name.
    frmAvvio->setObjectName(QStringLiteral("avvio"));
    (*screen)->setObjectName(QStringLiteral("app"));
    // The log lives only for this row. When it is destroyed, Qt drops it from the screens' event
    // filters.
    ShowHideLog log;
    log.watch(frmAvvio);
    log.watch(*screen);
    QPushButton* button = startButton(qPrintable(control));
    if (key) {
        // Focus is set first, as a user would reach the button by tabbing, before the key is sent
        // to it.
        button->setFocus();
        QTest::keyClick(button, Qt::Key(key));
    } else {
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QVERIFY((*screen)->isVisible());
    QVERIFY(!frmAvvio->isVisible());
    // The next screen first, then the start menu hides.
    QCOMPARE(log.entries, (QStringList{QStringLiteral("show app"), QStringLiteral("hide avvio")}));
    // Switching screens must not raise any message box.
    QVERIFY(Msg::Test::shown().isEmpty());
}

void TestStartMenu::applicationScreensReturnToTheStartMenu_data() {
    QTest::addColumn<QWidget**>("screen");
    // The pick-up and return screens are included even though no tile opens them. Each one is put
    // in the menu's place directly and must bring the menu back when it closes.
    QTest::newRow("fleet card") << reinterpret_cast<QWidget**>(&frmSchedario_Chiavi);
    QTest::newRow("operations menu") << reinterpret_cast<QWidget**>(&frmMenuOperazioni);
    QTest::newRow("pick-up") << reinterpret_cast<QWidget**>(&frmRitiri);
    QTest::newRow("return") << reinterpret_cast<QWidget**>(&frmRiconsegne);
    QTest::newRow("history period") << reinterpret_cast<QWidget**>(&frmMenuRiepilogo);
}

void TestStartMenu::applicationScreensReturnToTheStartMenu() {
    QFETCH(QWidget**, screen);
    // Shows the screen and hides the menu, the same switch a tile makes.
    Screens::showInsteadOf(*screen, frmAvvio);
    QVERIFY(!frmAvvio->isVisible());
    frmAvvio->setObjectName(QStringLiteral("avvio"));
    (*screen)->setObjectName(QStringLiteral("app"));
    ShowHideLog log;
    log.watch(frmAvvio);
    log.watch(*screen);
    // The window's close box.
    QVERIFY((*screen)->close());
    QVERIFY(frmAvvio->isVisible());
    QVERIFY(!(*screen)->isVisible());
    // The menu's Show comes before the closing screen's Hide, so at no moment are both windows
    // hidden.
    QCOMPARE(log.entries, (QStringList{QStringLiteral("show avvio"), QStringLiteral("hide app")}));
    // Closing an application screen must not start shutting down the program, and the login screen
    // stays hidden.
    QVERIFY(!Screens::ending());
    QVERIFY(!frmPassword->isVisible());
}

void TestStartMenu::closingTheStartMenuEndsTheProgram() {
    // The hidden login screen is the main window, yet closing the start menu ends the program.
    QVERIFY(!frmPassword->isVisible());
    // close() returns true only when the close is accepted. Screens::ending() then reports that
    // the program is shutting down.
    QVERIFY(frmAvvio->close());
    QVERIFY(Screens::ending());
    QVERIFY(!frmAvvio->isVisible());
    QVERIFY(!frmPassword->isVisible());
}

void TestStartMenu::esciEndsTheProgram() {
    QTest::mouseClick(startButton("imgEsci"), Qt::LeftButton);
    QVERIFY(Screens::ending());
    QVERIFY(!frmAvvio->isVisible());
    // Ending the program leaves the other screens hidden too.
    QVERIFY(!frmSchedario_Chiavi->isVisible());
}

void TestStartMenu::siteOpensTheMakersAddress() {
    QTest::mouseClick(startButton("imgSito"), Qt::LeftButton);
    // TMisc::recorded lists the addresses handed over to be opened. Exactly one is expected, and
    // the menu stays on screen afterwards.
    QCOMPARE(TMisc::recorded(), QStringList{QStringLiteral("https://www.onderia.example")});
    QVERIFY(frmAvvio->isVisible());
}

void TestStartMenu::infoAndSplashAreModalAndDiscarded() {
    QWidget* infoOwner = nullptr;
    bool infoModal = false;
    // Owner and modality are captured inside the callback, because after the click returns the
    // screen is no longer among the menu's children, as the last check shows.
    whenModal<TfrmInfo>([&](TfrmInfo* screen) {
        infoOwner = screen->parentWidget();
        infoModal = screen->isModal();
        screen->findChild<QPushButton*>(QStringLiteral("btnChiudi"))->click();
    });
    QTest::mouseClick(startButton("imgInfo"), Qt::LeftButton);
    QCOMPARE(infoOwner, frmAvvio);
    QVERIFY(infoModal);
    // Closing discards the info screen rather than merely hiding it.
    QVERIFY(frmAvvio->findChildren<TfrmInfo*>().isEmpty());

    QWidget* splashOwner = nullptr;
    QPoint splashCentre;
    whenModal<TfrmSplash>([&](TfrmSplash* screen) {
        splashOwner = screen->parentWidget();
        splashCentre = screen->geometry().center();
        screen->findChild<QPushButton*>(QStringLiteral("btnChiudi"))->click();
    });
    QTest::mouseClick(startButton("imgCopyright"), Qt::LeftButton);
    QCOMPARE(splashOwner, frmAvvio);
    // Centred over the start menu.
    const QPoint menuCentre = frmAvvio->frameGeometry().center();
    // A Manhattan distance of up to 4 pixels is allowed. For example, centres (400,300) and
    // (402,301) differ by 2 + 1 = 3 and pass.
    QVERIFY2((splashCentre - menuCentre).manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1,%2 vs %3,%4")
                            .arg(splashCentre.x())
                            .arg(splashCentre.y())
                            .arg(menuCentre.x())
                            .arg(menuCentre.y())));
    QVERIFY(frmAvvio->findChildren<TfrmSplash*>().isEmpty());
    QVERIFY(frmAvvio->isVisible());
}

void TestStartMenu::helpTwiceShowsTwoFreshScreens() {
    QList<TfrmGuida*> seen;
    QStringList titles;
    QList<int> scroll;
    // Two passes. The second must get a new screen, shown by its scroll position starting again at
    // the top.
    for (int i = 0; i < 2; ++i) {
        whenModal<TfrmGuida>([&](TfrmGuida* screen) {
            seen << screen;
            titles << screen->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text();
            auto* bar =
                screen->findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"))->verticalScrollBar();
            scroll << bar->value();
            bar->setValue(bar->maximum()); // the user scrolls down before closing
            screen->findChild<QPushButton*>(QStringLiteral("btnChiudi"))->click();
        });
        QTest::mouseClick(startButton("imgGuida"), Qt::LeftButton);
        QVERIFY(frmAvvio->findChildren<TfrmGuida*>().isEmpty());
    }
    // The pointers are only counted, not compared: once the first screen is deleted, the second
    // may be placed at the same address.
    QCOMPARE(seen.size(), 2);
    QCOMPARE(titles, (QStringList{QStringLiteral("Uno sguardo a Onderia"),
                                  QStringLiteral("Uno sguardo a Onderia")}));
    // Both readings are 0, even though the first screen was scrolled to its maximum before it
    // closed.
    QCOMPARE(scroll, (QList<int>{0, 0}));
}

void TestStartMenu::loginToApplicationAndBack() {
    // The menu shown by init is hidden, so the run starts from the login screen alone.
    frmAvvio->hide();
    QFile::copy(sourcePath(QStringLiteral("resources/unins000.dll")),
                sandbox->file(QStringLiteral("unins000.dll")));
    frmPassword->show();
    auto* field = frmPassword->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    field->setFocus();
    // The password is typed one character at a time into the focused field, then Return submits it
    // from the field itself.
    QTest::keyClicks(field, QStringLiteral("ormeggiodiprua"));
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(frmAvvio->isVisible());
    QTest::mouseClick(startButton("btnApp01"), Qt::LeftButton);
    QVERIFY(frmSchedario_Chiavi->isVisible());
    // Closing the fleet card brings back the menu, the same return path the screen-return rows
    // test.
    frmSchedario_Chiavi->close();
    QVERIFY(frmAvvio->isVisible());
    // The login screen stays hidden for the rest of the run.
    QVERIFY(!frmPassword->isVisible());
    QVERIFY(Msg::Test::shown().isEmpty());
}

// QTEST_MAIN builds the application and runs every private slot, with init and cleanup wrapped
// around each row.
QTEST_MAIN(TestStartMenu)
#include "tst_startmenu.moc"
