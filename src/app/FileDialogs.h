#pragma once
#include <QString>

class QWidget;

// The file and folder dialogs. Tests queue the next chosen path (or an empty text for a cancel).
namespace FileDialogs {

// The chosen file's full path, or an empty text when the user cancels.
QString openFile(QWidget* parent, const QString& title, const QString& filter);
// The file to write, `suggested` offered first; an empty text when the user cancels.
QString saveFile(QWidget* parent, const QString& title, const QString& suggested,
                 const QString& filter);

// A folder chosen, `start` shown first; an empty text when the user cancels.
QString chooseFolder(QWidget* parent, const QString& title, const QString& start);

namespace Test {
void record(bool on);
void choose(const QString& path); // the next dialog returns this path ("" cancels)
QString lastStart();              // the folder the last folder choice was to show first
QString lastTitle();
QString lastFilter();
} // namespace Test

} // namespace FileDialogs
