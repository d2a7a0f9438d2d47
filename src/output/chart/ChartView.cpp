/*
 * A widget that holds one chart content and paints it over its whole rectangle with a white
 * background and its own font at 8 points. chartGeometry runs the same layout, so callers see
 * exactly where the painting goes.
 */
#include "output/chart/ChartView.h"

#include <QPainter>

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    // paint fills the whole rectangle with the style's white background, so Qt need not clear the
    // widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartView::setContent(Chart::Content content) {
    content_ = std::move(content);
    update();
}

Chart::Style ChartView::style() const {
    Chart::Style s;
    s.fontFamily = font().family();
    s.fontPoints = 8;
    s.background = Qt::white;
    return s;
}

Chart::Geometry ChartView::chartGeometry() const {
    return Chart::layout(content_, QRectF(rect()), style(), const_cast<ChartView*>(this));
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Chart::paint(painter, content_, QRectF(rect()), style());
}
