#pragma once
#include "output/chart/Chart.h"

#include <QWidget>

// A chart on a screen: draws its content with the program's chart painter, in the widget's font.
class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);
    void setContent(Chart::Content content);
    const Chart::Content& content() const { return content_; }
    Chart::Style style() const;
    // Where the painter puts everything at the widget's present size.
    Chart::Geometry chartGeometry() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Chart::Content content_;
};
