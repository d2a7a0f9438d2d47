/*
 * Builds, shows and tears down the program's screens, which live in global pointers, and keeps a
 * flag telling whether the program is ending. At startup createLogin runs before createRest, and
 * createAll does both in that order. destroyAll deletes every screen and sets its pointer to null,
 * with ending() true throughout the teardown.
 */
#include "app/Screens.h"

#include "access/TfrmCambiaPassword.h"
#include "access/TfrmPassword.h"
#include "app/TfrmAvvio.h"
#include "fleet/TfrmSchedario_Chiavi.h"
#include "history/TfrmMenuRiepilogo.h"
#include "rentals/TfrmMenuOperazioni.h"
#include "rentals/TfrmMezziInMare.h"
#include "rentals/TfrmRiconsegne.h"
#include "rentals/TfrmRitiri.h"

#include <QCoreApplication>
#include <QWidget>

namespace {
// Set by endProgram and for the length of destroyAll; createLogin clears it.
bool endingNow = false;
}

void Screens::createAll() {
    createLogin();
    createRest();
}

void Screens::createLogin() {
    endingNow = false;
    // The login screen comes first: it is the program's main window.
    frmPassword = new TfrmPassword();
}

void Screens::createRest() {
    frmAvvio = new TfrmAvvio();
    frmCambiaPassword = new TfrmCambiaPassword();
    frmSchedario_Chiavi = new TfrmSchedario_Chiavi();
    frmMenuOperazioni = new TfrmMenuOperazioni();
    frmRitiri = new TfrmRitiri();
    frmRiconsegne = new TfrmRiconsegne();
    frmMenuRiepilogo = new TfrmMenuRiepilogo();
}

void Screens::destroyAll() {
    endingNow = true;
    // The board of craft at sea exists from its first opening on.
    delete frmMezziInMare;
    frmMezziInMare = nullptr;
    delete frmMenuRiepilogo;
    delete frmRiconsegne;
    delete frmRitiri;
    delete frmMenuOperazioni;
    delete frmSchedario_Chiavi;
    delete frmCambiaPassword;
    delete frmAvvio;
    delete frmPassword;
    frmMenuRiepilogo = nullptr;
    frmRiconsegne = nullptr;
    frmRitiri = nullptr;
    frmMenuOperazioni = nullptr;
    frmSchedario_Chiavi = nullptr;
    frmCambiaPassword = nullptr;
    frmAvvio = nullptr;
    frmPassword = nullptr;
    endingNow = false;
}

// The next screen appears before the current one hides; a null or identical current is left as it
// is.
void Screens::showInsteadOf(QWidget* next, QWidget* current) {
    if (auto* screen = qobject_cast<TAppScreen*>(next))
        screen->showScreen();
    else
        next->show();
    if (current && current != next)
        current->hide();
}

void Screens::showStartMenu() {
    // Before createRest or after destroyAll there is no start menu, and nothing is shown.
    if (frmAvvio)
        frmAvvio->showScreen();
}

void Screens::endProgram() {
    endingNow = true;
    QCoreApplication::quit();
}

bool Screens::ending() {
    return endingNow;
}
