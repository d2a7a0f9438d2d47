#pragma once
#include "app/AppScreen.h"
#include "rentals/BoardRows.h"

class QComboBox;
class QPushButton;

// Sets or changes, from the board, the expected return of one craft at sea: a duration after
// its pick-up or a time of day, or nothing. Kept only while the craft is still out with that
// pick-up.
class TfrmRientroPrevisto : public TAuxDialog {
    Q_OBJECT
public:
    TfrmRientroPrevisto(QWidget* owner, const BoardRows::Craft& craft);
    QComboBox* field() const { return txtRientroPrevisto_; }

public slots:
    void btnSalvaClick();
    void btnAnnullaClick() { reject(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BoardRows::Craft craft_;
    QComboBox* txtRientroPrevisto_;
};
