// The chart window's legend as the screen shows it: the same look, drawn for less. Each entry
// draws its icon and title from a picture made again only when what it shows changes (laying
// out and drawing 32 titles as text took a tenth of every replot), and the background is
// filled in bands, since Qt hands a tall blended fill to its thread pool and waiting for the
// pool cost more than the fill itself (measured, 5 % of a replot). Copies, saved pictures and
// printouts draw the ordinary way.
#pragma once

#include <qcustomplot.h>

namespace porvel {

class ScreenLegend : public QCPLegend {
protected:
    void draw(QCPPainter* painter) override;
};

class CachedLegendItem : public QCPPlottableLegendItem {
public:
    CachedLegendItem(QCPLegend* legend, QCPGraph* graph);

protected:
    void draw(QCPPainter* painter) override;
    QSize minimumOuterSizeHint() const override;

private:
    // Everything an entry's picture depends on, its place in the item (`area`) included.
    struct Look {
        QString name;
        QFont font;
        QColor textColor;
        QPen iconBorderPen;
        QSize iconSize;
        int iconTextPadding = 0;
        QPen pen;
        QBrush brush;
        int lineStyle = 0;
        int scatterShape = 0;
        double scatterSize = 0;
        QRect area;
        QMargins margins;
        qreal pixelRatio = 1;
        bool antialiased = false;
        int renderHints = 0;
        bool operator==(const Look& other) const;
    };

    Look LookNow(const QCPPainter& painter, const QRect& area) const;

    const QCPGraph* graph_;
    Look pictureLook_;
    QPixmap picture_;
    QPoint picturePlace_;  // of the picture's top left corner, from the entry's
    mutable Look sizeLook_;
    mutable QSize size_;
};

// Gives `chart` a ScreenLegend in place of its ordinary one, where that stood; call it before
// the legend is set up.
void UseScreenLegend(QCustomPlot& chart);

// Puts a cached entry for `graph` at the end of its chart's legend in place of its ordinary one.
void UseCachedLegendItem(QCPGraph& graph);

}  // namespace porvel
