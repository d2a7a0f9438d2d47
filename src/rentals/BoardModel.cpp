/*
 * Serves the board's table to Qt views from a vector of rows that setRows replaces as a whole. For
 * each column, data gives the display and accessible text through BoardRows' text helpers. It
 * colours whole rows by their tone: one fill and text pair for late rows, another for rows due
 * soon, and bold only in the state cell. The table is flat, so any valid parent has no rows and no
 * columns.
 */
#include "rentals/BoardModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace {
// Late rows take the first pair and rows due soon the second; other rows get an empty variant, so
// the view's defaults apply.
const QColor kLateFill(0xF8, 0xD0, 0xCB);
const QColor kLateText(0x8B, 0x10, 0x10);
const QColor kSoonFill(0xFF, 0xE6, 0xA6);
const QColor kSoonText(0x6B, 0x47, 0x00);
} // namespace

void BoardModel::setRows(std::vector<BoardRows::Row> rows) {
    // The reset brackets the move, so views drop every index and selection before rows_ changes
    // and read the new rows afterwards.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int BoardModel::rowOf(qint64 position) const {
    // Linear search by card position; if two rows share a position, the first one wins.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].craft.position == position)
            return int(i);
    return -1;
}

int BoardModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int BoardModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QString BoardModel::columnName(int column) {
    switch (column) {
    case Codice:
        return QStringLiteral("Codice");
    case Tipo:
        return QStringLiteral("Tipo mezzo");
    case Cliente:
        return QStringLiteral("Cliente");
    case Ritiro:
        return QStringLiteral("Ritiro");
    case InMare:
        return QStringLiteral("In mare da");
    case Previsto:
        return QStringLiteral("Rientro previsto");
    case Stato:
        return QStringLiteral("Stato");
    default:
        return QString();
    }
}

QVariant BoardModel::data(const QModelIndex& index, int role) const {
    // Guards against an index that outlived a reset which shortened the rows.
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const BoardRows::Row& r = rows_[size_t(index.row())];
    const bool late = r.tone == ExpectedReturn::Tone::Late;
    const bool soon = r.tone == ExpectedReturn::Tone::Soon;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case Codice:
            return r.craft.code;
        case Tipo:
            return r.craft.type;
        case Cliente:
            return r.craft.customer;
        case Ritiro:
            return BoardRows::pickUpText(r);
        case InMare:
            return BoardRows::timeOutText(r);
        case Previsto:
            return BoardRows::expectedText(r);
        case Stato:
            return r.state;
        default:
            return {};
        }
    case Qt::BackgroundRole:
        if (late)
            return QBrush(kLateFill);
        if (soon)
            return QBrush(kSoonFill);
        return {};
    case Qt::ForegroundRole:
        if (late)
            return QBrush(kLateText);
        if (soon)
            return QBrush(kSoonText);
        return {};
    case Qt::FontRole:
        // Only the Stato column turns bold, and only for late or soon rows.
        if (index.column() == Stato && (late || soon)) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::TextAlignmentRole:
        // The time-out column holds durations such as 2:15, right-aligned so the figures line up;
        // every other column is left-aligned.
        if (index.column() == InMare)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant BoardModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers get no text here, rather than the base class's row numbers.
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return columnName(section);
    return {};
}
