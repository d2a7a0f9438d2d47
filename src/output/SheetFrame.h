#pragma once
#include <QList>
#include <QSize>
#include <QString>

class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// The parts of the large sheet dialogs (the history summary, the fleet export, the season's
// statistics): a white sheet on a grey ground, a navy title band, the hand with its hint, the
// picture buttons along the foot and the navy status band. Every such screen is `kSize`.
namespace SheetFrame {

inline constexpr QSize kSize{1240, 690};

// The grey ground (the dialog named `objectName`) and the white sheet over it, returned.
QFrame* sheet(QDialog* screen, const QString& objectName);
// The navy band across the top; its label (named `labelName`) holds the big white title.
QLabel* titleBand(QDialog* screen, const QString& bandName, const QString& labelName,
                  const QString& text, QFrame** band = nullptr);
// The hand at the bottom left, with its hint beside it; returns both.
QList<QWidget*> handHint(QDialog* screen, const QString& text);
// A picture button of the foot row; slot 1 is the rightmost.
QPushButton* footButton(QDialog* screen, const QString& objectName, const QString& svg,
                        const QString& caption, int slot);
// The status band at the foot (shpInfo) and its line (panInfo), returned.
QLabel* statusBand(QDialog* screen, const QString& text, QFrame** band = nullptr);

} // namespace SheetFrame
