/*
 * Builds the shared parts of the large sheet dialogs as children of the given dialog, each at a
 * fixed pixel position worked out from kSize. Each style sheet names its widget by object name, so
 * the colour and border stay on that widget and do not pass to its children. Sibling widgets made
 * later are drawn over earlier ones, so sheet() comes first and the bands and buttons made after
 * it appear on the white sheet.
 */
#include "output/SheetFrame.h"

#include "app/UiKit.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
// Resource prefix of the foot pictures and the hand; the svg names passed in are relative to it.
const QString kArt = QStringLiteral(":/art/");
}

QFrame* SheetFrame::sheet(QDialog* screen, const QString& objectName) {
    screen->setObjectName(objectName);
    screen->setStyleSheet(
        QStringLiteral("QDialog#%1 { background-color: #D3D3D3; }").arg(objectName));
    screen->setFixedSize(kSize);
    auto* shpSfondo = new QFrame(screen);
    shpSfondo->setObjectName(QStringLiteral("shpSfondo"));
    // An 8-pixel grey margin on every side: for 1240×690 the sheet is 1224×674 at (8, 8), so its
    // bottom edge is at 682.
    shpSfondo->setGeometry(8, 8, kSize.width() - 16, kSize.height() - 16);
    shpSfondo->setStyleSheet(QStringLiteral("QFrame#shpSfondo { background: #FFFFFF;"
                                            " border: 1px solid #B8D3E3; border-radius: 8px; }"));
    return shpSfondo;
}

QLabel* SheetFrame::titleBand(QDialog* screen, const QString& bandName, const QString& labelName,
                              const QString& text, QFrame** band) {
    auto* frame = new QFrame(screen);
    frame->setObjectName(bandName);
    // Same left, top and width as the sheet, so it covers the sheet's top. Only its top corners
    // are rounded, matching the sheet's 8-pixel radius.
    frame->setGeometry(8, 8, kSize.width() - 16, 58);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: #0B2E59;"
                                        " border-top-left-radius: 8px;"
                                        " border-top-right-radius: 8px; }")
                             .arg(bandName));
    auto* label = new QLabel(text, frame);
    label->setObjectName(labelName);
    // Inset 22 pixels from the band's left, 1180 wide for kSize; the full 58-pixel height centres
    // the text vertically.
    label->setGeometry(22, 0, kSize.width() - 60, 58);
    label->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 17pt; font-weight: bold;"));
    // The band is handed back only to callers that pass somewhere to put it.
    if (band)
        *band = frame;
    return label;
}

QList<QWidget*> SheetFrame::handHint(QDialog* screen, const QString& text) {
    auto* icoHand = UiKit::picture(screen, QStringLiteral("icoHand"),
                                   kArt + QStringLiteral("export-mano.svg"), QSize(64, 64));
    icoHand->move(24, 580);
    auto* lblSpiegazione = new QLabel(text, screen);
    lblSpiegazione->setObjectName(QStringLiteral("lblSpiegazione"));
    lblSpiegazione->setWordWrap(true);
    lblSpiegazione->setGeometry(100, 584, 640, 56);
    lblSpiegazione->setStyleSheet(QStringLiteral("color: #1F3A4D;"));
    return {icoHand, lblSpiegazione};
}

QPushButton* SheetFrame::footButton(QDialog* screen, const QString& objectName, const QString& svg,
                                    const QString& caption, int slot) {
    QPushButton* b = UiKit::pictureButton(screen, objectName, kArt + svg, QSize(132, 64), caption);
    // x = 1240 − slot·146 − 20: slot 1 is at 1074 and ends at 1206, slot 2 is at 928. 146 is the
    // 132-pixel button plus a 14-pixel gap.
    b->move(kSize.width() - slot * 146 - 20, 578);
    return b;
}

QLabel* SheetFrame::statusBand(QDialog* screen, const QString& text, QFrame** band) {
    auto* shpInfo = new QFrame(screen);
    shpInfo->setObjectName(QStringLiteral("shpInfo"));
    // y = 690 − 8 − 32 = 650, so the band ends at 682, flush with the sheet's bottom edge, whose
    // corners it rounds.
    shpInfo->setGeometry(8, kSize.height() - 8 - 32, kSize.width() - 16, 32);
    shpInfo->setStyleSheet(
        QStringLiteral("QFrame#shpInfo { background: #0B2E59; border-bottom-left-radius: 8px;"
                       " border-bottom-right-radius: 8px; }"));
    auto* panInfo = new QLabel(text, shpInfo);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    // The label covers the whole band, and its own navy background hides the band behind it.
    panInfo->setGeometry(0, 0, shpInfo->width(), 32);
    panInfo->setStyleSheet(QStringLiteral("QLabel#panInfo { background: #0B2E59; color: #FFFFFF;"
                                          " padding-left: 14px; }"));
    if (band)
        *band = shpInfo;
    return panInfo;
}
