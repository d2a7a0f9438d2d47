#pragma once
#include "app/AppScreen.h"
#include "store/CopyWriter.h"

#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress of a safety copy or of a restore: what is being done, a bar, and "Annulla",
// which stops the work at its next block and leaves nothing half written. It stays on the
// screen, modal, while the work runs on the one user-interface thread and reports to it.
class TfrmAvanzamento : public TAuxDialog {
    Q_OBJECT
public:
    enum class Kind { Copia, Ripristino };
    TfrmAvanzamento(QWidget* owner, Kind kind);

    // Shows the screen, ready for the work to report.
    void begin();
    // What the storage library tells as it goes: shown on the bar, the screen kept alive;
    // false once the user has cancelled.
    CopyProgress progress();
    bool cancelled() const { return cancelled_; }
    // The text for a phase of the work, as the screen shows it.
    static QString phaseText(CopyPhase phase);

public slots:
    void btnAnnullaClick();

protected:
    void reject() override; // Esc cancels, as "Annulla" does

private:
    bool report(CopyPhase phase, qint64 done, qint64 total);

    QLabel* lblFase_;
    QProgressBar* prgAvanzamento_;
    QPushButton* btnAnnulla_;
    QLabel* panInfo_;
    bool cancelled_ = false;
    bool cancellable_ = true;
    QElapsedTimer sinceEvents_;
};
