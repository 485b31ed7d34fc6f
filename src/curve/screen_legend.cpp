#include "screen_legend.h"

namespace porvel {
namespace {

// Fewer rows than Qt gives to its thread pool.
constexpr int kFillBandRows = 64;

// Exports scale, or want vectors: they get the ordinary drawing.
bool OnScreen(const QCPPainter& painter) {
    return !(painter.modes() & (QCPPainter::pmVectorized | QCPPainter::pmNoCaching)) &&
           painter.transform().isIdentity();
}

// The smallest rectangle holding every pixel of `image` that is not fully transparent.
QRect PaintedPart(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int left = argb.width(), right = -1, top = argb.height(), bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

void ScreenLegend::draw(QCPPainter* painter) {
    if (!OnScreen(*painter)) {
        QCPLegend::draw(painter);
        return;
    }
    const QBrush brush = getBrush();
    if (brush.style() != Qt::NoBrush)
        for (int top = mOuterRect.top(); top <= mOuterRect.bottom(); top += kFillBandRows)
            painter->fillRect(QRect(mOuterRect.left(), top, mOuterRect.width(),
                                    std::min(kFillBandRows, mOuterRect.bottom() + 1 - top)),
                              brush);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(getBorderPen());
    painter->drawRect(mOuterRect);
}

CachedLegendItem::CachedLegendItem(QCPLegend* legend, QCPGraph* graph)
    : QCPPlottableLegendItem(legend, graph), graph_(graph) {}

bool CachedLegendItem::Look::operator==(const Look& other) const {
    return name == other.name && font == other.font && textColor == other.textColor &&
           iconBorderPen == other.iconBorderPen && iconSize == other.iconSize &&
           iconTextPadding == other.iconTextPadding && pen == other.pen && brush == other.brush &&
           lineStyle == other.lineStyle && scatterShape == other.scatterShape &&
           scatterSize == other.scatterSize && area == other.area && margins == other.margins &&
           pixelRatio == other.pixelRatio && antialiased == other.antialiased &&
           renderHints == other.renderHints;
}

CachedLegendItem::Look CachedLegendItem::LookNow(const QCPPainter& painter,
                                                 const QRect& area) const {
    Look look;
    look.name = graph_->name();
    look.font = getFont();
    look.textColor = getTextColor();
    look.iconBorderPen = getIconBorderPen();
    look.iconSize = mParentLegend->iconSize();
    look.iconTextPadding = mParentLegend->iconTextPadding();
    look.pen = graph_->pen();
    look.brush = graph_->brush();
    look.lineStyle = graph_->lineStyle();
    look.scatterShape = graph_->scatterStyle().shape();
    look.scatterSize = graph_->scatterStyle().size();
    look.area = area.translated(-mRect.topLeft());
    look.margins = mMargins;
    look.pixelRatio = painter.device()->devicePixelRatioF();
    look.antialiased = painter.antialiasing();
    look.renderHints = static_cast<int>(painter.renderHints());
    return look;
}

void CachedLegendItem::draw(QCPPainter* painter) {
    if (!OnScreen(*painter)) {
        QCPPlottableLegendItem::draw(painter);
        return;
    }
    // The picture covers what the layer lets the entry paint, so that it shows exactly that.
    const QRect area =
        painter->hasClipping() ? painter->clipBoundingRect().toAlignedRect() : mOuterRect;
    if (area.isEmpty()) return;
    const Look look = LookNow(*painter, area);
    if (!(look == pictureLook_)) {
        picture_ = QPixmap(area.size() * look.pixelRatio);
        picture_.setDevicePixelRatio(look.pixelRatio);
        picture_.fill(Qt::transparent);
        QCPPainter onPicture(&picture_);
        onPicture.setRenderHints(painter->renderHints());
        onPicture.setAntialiasing(painter->antialiasing());
        onPicture.translate(-area.topLeft());
        onPicture.setClipRect(area);
        QCPPlottableLegendItem::draw(&onPicture);
        onPicture.end();
        // Only the painted part is kept, where pixels and points are one: blending the blank
        // rest took as long as the rest.
        picturePlace_ = look.area.topLeft();
        if (look.pixelRatio == 1) {
            const QRect painted = PaintedPart(picture_.toImage());
            picture_ = picture_.copy(painted);
            picturePlace_ += painted.topLeft();
        }
        pictureLook_ = look;
    }
    if (!picture_.isNull()) painter->drawPixmap(mRect.topLeft() + picturePlace_, picture_);
}

QSize CachedLegendItem::minimumOuterSizeHint() const {
    Look look;
    look.name = graph_->name();
    look.font = getFont();
    look.iconSize = mParentLegend->iconSize();
    look.iconTextPadding = mParentLegend->iconTextPadding();
    look.margins = mMargins;
    if (size_.isValid() && look == sizeLook_) return size_;
    size_ = QCPPlottableLegendItem::minimumOuterSizeHint();
    sizeLook_ = look;
    return size_;
}

void UseScreenLegend(QCustomPlot& chart) {
    QCPLayoutInset* inset = chart.axisRect()->insetLayout();
    QCPLegend* ordinary = chart.legend;
    const Qt::Alignment alignment = inset->insetAlignment(0);
    const bool visible = ordinary->visible();
    inset->take(ordinary);
    delete ordinary;
    auto* legend = new ScreenLegend;
    inset->addElement(legend, alignment);  // the chart takes it as its legend
    legend->setLayer(QStringLiteral("legend"));
    legend->setVisible(visible);
}

void UseCachedLegendItem(QCPGraph& graph) {
    QCPLegend* legend = graph.parentPlot()->legend;
    graph.removeFromLegend(legend);
    legend->addItem(new CachedLegendItem(legend, &graph));
}

}  // namespace porvel
