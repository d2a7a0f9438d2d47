#pragma once
#include "app/AppScreen.h"

class QFrame;
class QLabel;
class QPushButton;

// The start menu: opens the three applications, the information, help and maker's screens,
// makes and restores safety copies of the archive, reminds of one that is due, and ends the
// program.
class TfrmAvvio : public TAppScreen {
    Q_OBJECT
public:
    explicit TfrmAvvio();

public slots:
    void imgApp01Click(); // Vuvedi Duvav: the fleet card screen
    void imgApp02Click(); // Ritiri e Riconsegne: the operations menu
    void imgApp03Click(); // Dizidov Izevude: the history period selection
    void imgInfoClick();
    void imgGuidaClick();
    void imgCopyrightClick();
    void imgSitoClick();
    void imgEsciClick();
    void btnMezziInMareClick(); // the board of craft at sea
    void btnCopiaClick();       // a safety copy of the whole archive
    void btnRipristinaClick();  // a safety copy brought back
    // Shows the reminder of the safety copy when the last is more than 7 days old, or none was
    // made; hides it otherwise.
    void refreshReminder();

protected:
    void FormShow() override;

protected slots:
    void FormClose() override;
    // Closing the start menu ends the program.

private:
    QLabel* shpSfondo;
    QLabel* imgTitolo;
    QLabel* imgSottotitolo;
    QPushButton* imgApp01;
    QPushButton* btnApp01;
    QPushButton* imgApp02;
    QPushButton* btnApp02;
    QPushButton* imgApp03;
    QPushButton* btnApp03;
    QPushButton* imgInfo;
    QPushButton* imgGuida;
    QPushButton* imgCopyright;
    QPushButton* imgSito;
    QPushButton* imgEsci;
    QPushButton* btnMezziInMare;
    QPushButton* btnCopia;
    QPushButton* btnRipristina;
    QFrame* panPromemoria;
    QLabel* icoPromemoria;
    QLabel* lblPromemoria;
};

extern TfrmAvvio* frmAvvio;
