/*
 * Runs BoardRows::read on a worker thread, one reading at a time. The worker fills a shared
 * Outcome; the finished handler moves it into last_, emits finished and, if start was called
 * meanwhile, starts one more reading.
 */
#include "rentals/BoardReader.h"

#include "store/StoreError.h"

#include <QThread>

#include <memory>

BoardReader::~BoardReader() {
    if (thread_) {
        // Destroying a running QThread is an error in Qt, so the destructor waits for the reading
        // to end first.
        thread_->wait();
        delete thread_;
    }
}

void BoardReader::start() {
    if (thread_) {
        // Any number of requests during one reading collapse into a single follow-up.
        again_ = true;
        return;
    }
    auto outcome = std::make_shared<Outcome>();
    thread_ = QThread::create([outcome] {
        try {
            outcome->snapshot = BoardRows::read();
            outcome->ok = true;
        } catch (const BadFile& bad) {
            outcome->badFleet = bad.fileName();
        } catch (const std::exception&) {
            // Busy or unreadable: the board keeps what it showed.
        }
    });
    connect(thread_, &QThread::finished, this, [this, outcome] {
        thread_->deleteLater();
        thread_ = nullptr;
        last_ = std::move(*outcome);
        emit finished();
        if (again_) {
            again_ = false;
            start();
        }
    });
    thread_->start();
}
