/*
 * Shows the open-file, save-file and folder dialogs, or, once tests switch recording on, answers
 * each of them from a queue of paths instead. All three functions and the Test helpers share one
 * function-local State. Each call stores its title and filter before choosing a path; the folder
 * choice clears the filter and stores its start folder instead. Tests can therefore read what the
 * last dialog would have shown even when none appeared. Test::record resets the whole state, and
 * Test::choose appends the next answer.
 */
#include "app/FileDialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QStringList>

namespace {
// `on` routes the dialogs to the queue; `queued` holds the answers in the order later calls take
// them, one per call.
struct State {
    bool on = false;
    QStringList queued;
    QString title, filter, start;
};
State& state() {
    static State s;
    return s;
}
} // namespace

QString FileDialogs::openFile(QWidget* parent, const QString& title, const QString& filter) {
    State& s = state();
    s.title = title;
    s.filter = filter;
    // With recording on, an empty queue answers as a cancel would, with an empty text.
    if (s.on)
        return s.queued.isEmpty() ? QString() : s.queued.takeFirst();
    QFileDialog dialog(parent, title);
    dialog.setFileMode(QFileDialog::ExistingFile);
#ifndef Q_OS_WIN
    dialog.setOption(QFileDialog::DontUseNativeDialog);
#endif
    dialog.setNameFilter(filter);
    // "*.*" stands for every file, as in the Windows dialog, names without a dot included; the
    // caption keeps showing it. Qt's own dialog (Linux, or Windows without its native dialog)
    // would hide names without a dot.
    auto everyFile = [&dialog] {
        auto* model = dialog.findChild<QFileSystemModel*>();
        if (!model)
            return;
        QStringList patterns = model->nameFilters();
        // For example, the patterns {"*.txt", "*.*"} become {"*.txt", "*"}; without a "*.*" the
        // model keeps its patterns.
        if (patterns.removeAll(QStringLiteral("*.*")) > 0) {
            patterns.append(QStringLiteral("*"));
            model->setNameFilters(patterns);
        }
    };
    everyFile();
    // Choosing another entry of the filter list sets the model's patterns anew, so the replacement
    // runs again after each choice.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, everyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString FileDialogs::saveFile(QWidget* parent, const QString& title, const QString& suggested,
                              const QString& filter) {
    State& s = state();
    s.title = title;
    s.filter = filter;
    if (s.on)
        return s.queued.isEmpty() ? QString() : s.queued.takeFirst();
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
}

QString FileDialogs::chooseFolder(QWidget* parent, const QString& title, const QString& start) {
    State& s = state();
    s.title = title;
    s.filter.clear();
    s.start = start;
    if (s.on)
        return s.queued.isEmpty() ? QString() : s.queued.takeFirst();
    QFileDialog dialog(parent, title, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
#ifndef Q_OS_WIN
    dialog.setOption(QFileDialog::DontUseNativeDialog);
#endif
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void FileDialogs::Test::record(bool on) {
    // Also drops the answers queued and the titles left by an earlier test.
    state() = State{};
    state().on = on;
}

void FileDialogs::Test::choose(const QString& path) {
    state().queued.append(path);
}

QString FileDialogs::Test::lastTitle() {
    return state().title;
}

QString FileDialogs::Test::lastFilter() {
    return state().filter;
}

QString FileDialogs::Test::lastStart() {
    return state().start;
}
