#pragma once
#include <QCollator>

// How the history orders and groups the types of craft: the user's collation, letter case
// ignored. A machine left on the C locale sorts as the program's own Italian.
QCollator typeCollator();
