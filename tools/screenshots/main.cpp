// Renders every screen with realistic sample data into docs/screenshots/.
#include "Shots.h"

#include "app/FileDialogs.h"
#include "app/Messages.h"
#include "app/OpenURL.h"
#include "app/Screens.h"
#include "app/Startup.h"
#include "store/ProgramFolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <map>
#include <string>

namespace {
// Function-local static, so the map is built on first use and a ShotRegistrar constructed during
// static initialization in another file never finds it unbuilt. Being a std::map, it runs groups
// in name order.
std::map<std::string, ShotFunction>& registry() {
    static std::map<std::string, ShotFunction> shots;
    return shots;
}
} // namespace

ShotRegistrar::ShotRegistrar(const char* group, ShotFunction function) {
    // A second registration under the same group name replaces the first function.
    registry()[group] = std::move(function);
}

// Pumps events for at least 50 ms, in slices of up to 10 ms, so pending layout and paint events
// run before a grab.
void ShotContext::settle() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 50)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void ShotContext::savePdfPage(const QString& pdf, const QString& name, int page) const {
    const QString out = QDir(outputFolder).filePath(name);
    const QString number = QString::number(page);
    // Removed first so the existence check below only sees a PNG written by this call.
    QFile::remove(out + QStringLiteral(".png"));
    // pdftoppm renders just the given page (-f and -l both set to it) at 80 dpi, and -singlefile
    // makes it write out plus .png with no page suffix. Its exit code is not read.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                       QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                       QStringLiteral("-singlefile"), pdf, out});
    if (!QFile::exists(out + QStringLiteral(".png"))) {
        QFile::copy(pdf, out + QLatin1Char('@') + number + QStringLiteral(".pdf"));
        std::printf("%s@%s.pdf\n", qPrintable(out), qPrintable(number));
        return;
    }
    std::printf("%s.png\n", qPrintable(out));
}

void ShotContext::save(QWidget* widget, const QString& name) const {
    // Child widgets and dialogs are sized to their contents, and other top-level windows get a
    // fixed size.
    if (!widget->isWindow() || qobject_cast<QDialog*>(widget) ||
        widget->windowFlags().testFlag(Qt::Dialog)) {
        widget->adjustSize();
    } else {
        widget->setWindowState(Qt::WindowNoState);
        widget->resize(1366, 705); // a maximized window's client area at 1366x768
    }
    widget->show();
    settle();
    const QString file = QDir(outputFolder).filePath(name + QStringLiteral(".png"));
    // Success prints the path on stdout and failure prints a message on stderr; neither stops the
    // run.
    if (!widget->grab().save(file))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    else
        std::printf("%s\n", qPrintable(file));
}

int main(int argc, char** argv) {
    Startup::selectSoftwareRendering();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    Startup::installTranslations(app);
    Startup::registerFolderFonts(); // the Windows build's twins of the fonts Wine lacks
    Startup::applyLook(app);
    Startup::applyDateSettings();
    // The first argument is the output folder, the current one by default. The second names the
    // single group to run; without it every registered group runs.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    // Switched on once, before any group runs, and never switched off.
    Msg::Test::record(true);
    TMisc::recordForTest(true);
    FileDialogs::Test::record(true);
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    for (auto& [group, function] : registry()) {
        if (!only.isEmpty() && QString::fromStdString(group) != only)
            continue;
        // Each group gets its own empty program folder, removed when the iteration ends, so files
        // written by one group never reach the next.
        QTemporaryDir folder;
        ProgramFolder::setOverride(folder.path());
        // Screens are created after the folder override and destroyed after the group, so each
        // group starts from new screen objects.
        Screens::createAll();
        ShotContext ctx{out, folder.path()};
        function(ctx);
        Screens::destroyAll();
    }
    return 0;
}
