#pragma once
#include "app/AppScreen.h"
#include "store/Restore.h"

class QLabel;
class QPushButton;

// The question before a restore: the copy chosen (its folder, its date, its cards and rentals)
// beside the archive it would replace, and what happens to that archive. "Ripristina" goes on;
// "Annulla" (and Esc) leave everything as it is.
class TfrmRipristino : public TAuxDialog {
    Q_OBJECT
public:
    explicit TfrmRipristino(QWidget* owner);

    // The copy and the archive as they are now; `aside`, the folder the archive would be put in.
    void fill(const Restore::Copy& copy, const Restore::Counts& current, const QString& aside);

public slots:
    void btnRipristinaClick();
    void btnAnnullaClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lblCartella_;
    QLabel* lblDataCopia_;
    QLabel* lblSchedeCopia_;
    QLabel* lblSchedeAttuali_;
    QLabel* lblNoleggiCopia_;
    QLabel* lblNoleggiAttuali_;
    QLabel* lblPrima_;
    QLabel* lblMeno_;
    QPushButton* btnRipristina_;
    QPushButton* btnAnnulla_;
};
