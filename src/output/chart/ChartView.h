#pragma once
#include "output/chart/Chart.h"

#include <QWidget>

// A chart on a screen: draws its spec with the program's chart painter, in the widget's font.
class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);
    void setSpec(Chart::Spec spec);
    const Chart::Spec& spec() const { return spec_; }
    Chart::Style style() const;
    // Where the painter puts everything at the widget's present size.
    Chart::Geometry chartGeometry() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Chart::Spec spec_;
};
