#include "store/Recovery.h"

#include "store/ExpectedReturnsFile.h"
#include "store/PendingReturn.h"

#include <exception>

void Recovery::finishInterrupted() {
    try {
        // Finishes the fleet's interrupted rewrite before it judges the journals.
        PendingReturn::recoverAll();
    } catch (const std::exception&) {
    }
    try {
        ExpectedReturnsFile::finishInterruptedRewrite();
    } catch (const std::exception&) {
    }
}
