#pragma once
#include "rentals/BoardRows.h"

#include <QAbstractTableModel>

#include <vector>

// The board's table: one row per craft at sea, its columns named for screen readers, late rows
// red and rows due soon amber (the state column says it in words too).
class BoardModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Codice, Tipo, Cliente, Ritiro, InMare, Previsto, Stato, Columns };

    using QAbstractTableModel::QAbstractTableModel;
    void setRows(std::vector<BoardRows::Row> rows);
    const std::vector<BoardRows::Row>& rows() const { return rows_; }
    // The row of the card at a position; -1 when it is not on the board.
    int rowOf(qint64 position) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QString columnName(int column);

private:
    std::vector<BoardRows::Row> rows_;
};
