#pragma once

// What a crash or a power cut left half done in the archive, finished as every start-up does
// it: the card rewrites and the returns (the fleet's redo file first, then the return journals,
// so a rental reaches the history exactly once), then a rewrite of the expected returns. A step
// that fails (a file busy or not of this program) is left for the next start; nothing is thrown.
namespace Recovery {

void finishInterrupted();

} // namespace Recovery
