#pragma once
#include "app/AppScreen.h"
#include "output/report/Report.h"
#include "rentals/BoardRows.h"

#include <QDateTime>
#include <QPointer>

#include <vector>

class BoardModel;
class BoardReader;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;
namespace UiKit {
class StatusLine;
}

// The board of craft at sea: every craft out with its time at sea, its expected return and
// whether it is late, live. It re-reads the fleet every 15 seconds and whenever its window is
// activated, and never writes it. Opened from the start menu or the operations menu; closing
// it shows the screen it was opened from.
class TfrmMezziInMare : public TAppScreen {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 15000;

    TfrmMezziInMare();
    ~TfrmMezziInMare() override;
    // Shows the board (made at its first use) instead of `from`.
    static void open(TAppScreen* from);

    const std::vector<BoardRows::Row>& rows() const;
    // Readings that have ended since the board was made (tests and the bench wait on it).
    int readings() const { return readings_; }
    // Whether a reading runs now, or waits to follow the one that runs.
    bool reading() const;

public slots:
    // Reads the files again, in the background.
    void refresh();
    // The rows for the clock's minute: the times at sea tick without a reading.
    void tick();
    // The chosen craft into the return screen, as the return list's choice puts it there.
    void btnRiconsegnaClick();
    // Sets or changes the chosen craft's expected return.
    void btnRientroClick();
    void btnStampaClick();
    void btnChiudiClick();

protected:
    void FormShow() override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

protected slots:
    void FormClose() override;

private:
    void readingEnded();
    void showRows();
    // The chosen row; null when none is.
    const BoardRows::Row* chosen() const;

    QPointer<TAppScreen> from_;
    BoardModel* model_;
    BoardReader* reader_;
    QTimer* refreshTimer_;
    QTimer* tickTimer_;
    UiKit::StatusLine* status_;
    QLabel* lblRiepilogo_;
    QLabel* lblAggiornamento_;
    QLabel* lblRientri_;
    QTableView* grdMezzi_;
    QPushButton* btnRiconsegna_;
    QPushButton* btnRientro_;
    Report::Layout frxReport_;
    std::vector<BoardRows::Craft> craft_;
    QDateTime shownAt_;
    int readings_ = 0;
};

extern TfrmMezziInMare* frmMezziInMare;
