/*
 * Builds the frame shared by the grid screens from a Frame description. It creates the background
 * sheet, a RecordGridModel with its view, the hand hint, three footer buttons, and the status band
 * with its hints. A subclass passes its Frame to the protected constructor, loads model_, and
 * supplies the export and guide slots. exportGrid sends whatever model_ holds to
 * SpreadsheetWriter.
 */
#include "output/GridScreen.h"

#include "app/UiKit.h"
#include "output/SheetFrame.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

TGridScreen::TGridScreen(QWidget* owner, const QString& caption, const Frame& frame)
    : TAuxDialog(owner, caption) {
    QFrame* shpSfondo = SheetFrame::sheet(this, frame.objectName);

    // The model is parented to the screen, and its columns come only from frame.columns.
    model_ = new RecordGridModel(frame.columns, this);
    grdRecords = RecordGrid::makeView(this, model_);
    grdRecords->setGeometry(frame.grid);
    UiKit::name(grdRecords, frame.gridName);

    const QList<QWidget*> hand = SheetFrame::handHint(this, frame.hint);
    cmdEsporta = SheetFrame::footButton(this, QStringLiteral("cmdEsporta"),
                                        QStringLiteral("export-excel.svg"),
                                        QStringLiteral("Esporta in Excel"), 3);
    cmdGuida =
        SheetFrame::footButton(this, QStringLiteral("cmdGuida"), QStringLiteral("export-guida.svg"),
                               QStringLiteral("Guida"), 2);
    cmdEsci = SheetFrame::footButton(this, QStringLiteral("cmdEsci"),
                                     QStringLiteral("export-esci.svg"), QStringLiteral("Esci"), 1);
    panInfo = SheetFrame::statusBand(
        this, QStringLiteral("Esportazione archivio in Microsoft Excel."), &shpInfo);

    status_ = new UiKit::StatusLine(panInfo);
    status_->hint(cmdEsporta, QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    status_->hint(cmdGuida,
                  QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    status_->hint(cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro."));
    for (QWidget* w : QList<QWidget*>{this, shpSfondo, grdRecords, shpInfo} + hand)
        status_->background(w);

    // cmdEsportaClick and cmdGuidaClick are pure virtual, so each click runs the subclass's
    // override.
    connect(cmdEsporta, &QPushButton::clicked, this, &TGridScreen::cmdEsportaClick);
    connect(cmdGuida, &QPushButton::clicked, this, &TGridScreen::cmdGuidaClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TGridScreen::cmdEsciClick);
}

void TGridScreen::exportGrid(const QString& fileName, const QString& sheetName,
                             const QList<SpreadsheetWriter::Column>& columns) {
    // Spreadsheet column c reads model column c + 1, which skips the number column 0. The bytes
    // callable returns false for an edited or out-of-range cell, whose stored bytes are not its
    // current text.
    SpreadsheetWriter::exportTable(
        fileName, sheetName, columns, model_->rowCount(),
        [this](qsizetype row, int column) { return model_->text(row, column + 1); },
        [this](qsizetype row, int column, QByteArrayView& bytes) {
            return model_->storedText(row, column + 1, bytes);
        });
}

void TGridScreen::cmdEsciClick() {
    close();
}
