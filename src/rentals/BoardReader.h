#pragma once
#include "rentals/BoardRows.h"

#include <QObject>
#include <QString>

class QThread;

// Reads the files for the board away from the user-interface thread, so that a fleet of a
// hundred thousand cards never holds the window up. One reading at a time; a reading asked for
// meanwhile follows the one that runs.
class BoardReader : public QObject {
    Q_OBJECT
public:
    struct Outcome {
        bool ok = false;
        BoardRows::Snapshot snapshot;
        QString badFleet; // the fleet file was refused: its name
    };

    using QObject::QObject;
    ~BoardReader() override;
    void start();
    bool running() const { return thread_ != nullptr; }
    const Outcome& last() const { return last_; }

signals:
    // A reading has ended; last() says how.
    void finished();

private:
    QThread* thread_ = nullptr;
    bool again_ = false;
    Outcome last_;
};
