// What a window's layout must hold in any font and at any dpi: every text of a label, a button,
// a header section and a grid cell fits the room its widget gives it, and no two visible sibling
// widgets overlap or stand outside their parent. Each fault comes back as one readable line.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>
#include <climits>
#include <cmath>

namespace porvel::testing {

namespace layout_detail {

inline QString Name(const QWidget& widget) {
    const QString name =
        widget.objectName().isEmpty() ? QStringLiteral("(unnamed)") : widget.objectName();
    return QString::fromLatin1(widget.metaObject()->className()) + QLatin1Char(' ') + name;
}

// In whole pixels, rounded up: text laid out at fractional positions takes the pixel it starts.
inline int WidestLine(const QFont& font, const QString& text, int flags = 0) {
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.size(flags, line).width());
    return static_cast<int>(std::ceil(widest));
}

// Whether `text` fits `room` on its lines, or, where the widget wraps, in its height with no
// word wider than the room.
inline bool TextFits(const QFont& font, const QString& text, const QRect& room, bool wraps,
                     int flags = 0) {
    const QFontMetrics metrics(font);
    const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    if (WidestLine(font, text, flags) <= room.width())
        return lines * metrics.height() <= room.height() + metrics.leading();
    if (!wraps) return false;
    for (const QString& word :
         text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (WidestLine(font, word) > room.width()) return false;
    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), INT_MAX / 2),
                                              Qt::TextWordWrap | flags, text);
    return needed.height() <= room.height();
}

inline void CheckLabel(const QLabel& label, QStringList& faults) {
    if (label.text().isEmpty() || !label.pixmap().isNull()) return;
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(),
                                                     -label.margin(), -label.margin());
    bool fits;
    if (label.textFormat() == Qt::RichText ||
        (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()))) {
        QTextDocument document;
        document.setDefaultFont(label.font());
        document.setHtml(label.text());
        document.setDocumentMargin(0);
        if (label.wordWrap()) document.setTextWidth(room.width());
        fits = document.idealWidth() <= room.width() + 1 &&
               document.size().height() <= room.height() + 1;
    } else {
        fits = TextFits(label.font(), label.text(), room, label.wordWrap());
    }
    if (!fits)
        faults << QStringLiteral("%1 cuts \"%2\": %3 x %4 px of room")
                      .arg(Name(label), label.text())
                      .arg(room.width())
                      .arg(room.height());
}

// The room a button's style leaves its text: inside its frame and beside its icon or indicator.
inline QRect ButtonTextRoom(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button)) contents = QStyle::SE_CheckBoxContents;
    if (qobject_cast<const QRadioButton*>(&button)) contents = QStyle::SE_RadioButtonContents;
    QRect room = button.style()->subElementRect(contents, &option, &button);
    if (contents == QStyle::SE_PushButtonContents && !button.icon().isNull())
        room.setLeft(room.left() + button.iconSize().width() + 4);
    return room;
}

inline void CheckButton(const QAbstractButton& button, QStringList& faults) {
    if (button.text().isEmpty()) return;
    if (const auto* tool = qobject_cast<const QToolButton*>(&button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
        if (tool->sizeHint().width() > tool->width())
            faults << QStringLiteral("%1 cuts \"%2\"").arg(Name(button), button.text());
        return;
    }
    const QRect room = ButtonTextRoom(button);
    if (!TextFits(button.font(), button.text(), room, false, Qt::TextShowMnemonic))
        faults << QStringLiteral("%1 cuts \"%2\": %3 px of room")
                      .arg(Name(button), button.text())
                      .arg(room.width());
}

inline void CheckHeader(const QHeaderView& header, QStringList& faults) {
    const QAbstractItemModel* model = header.model();
    if (!model) return;
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section) || header.sectionSize(section) == 0) continue;
        const QString text =
            model->headerData(section, header.orientation(), Qt::DisplayRole).toString();
        if (text.isEmpty()) continue;
        int width =
            header.orientation() == Qt::Horizontal ? header.sectionSize(section) : header.width();
        // The sort arrow takes its place from the section's text.
        if (header.isSortIndicatorShown() && header.sortIndicatorSection() == section)
            width -=
                header.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &header) + margin;
        if (WidestLine(header.font(), text) + 2 * margin > width)
            faults << QStringLiteral("%1 section %2 cuts \"%3\": %4 px of room")
                          .arg(Name(header))
                          .arg(section)
                          .arg(text)
                          .arg(width);
    }
}

inline void CheckCells(const QTableView& view, QStringList& faults) {
    const QAbstractItemModel* model = view.model();
    if (!model) return;
    // The item delegates keep this much free at either side of a cell's text.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    for (int row = 0; row < model->rowCount(view.rootIndex()); ++row) {
        if (view.isRowHidden(row)) continue;
        for (int col = 0; col < model->columnCount(view.rootIndex()); ++col) {
            if (view.isColumnHidden(col)) continue;
            const QModelIndex index = model->index(row, col, view.rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            const QVariant font = index.data(Qt::FontRole);
            // The grid's lines take the last pixel of a cell each way.
            const int line = view.showGrid() ? 1 : 0;
            const QRect room(0, 0, view.columnWidth(col) - line - 2 * margin,
                             view.rowHeight(row) - line);
            if (!TextFits(font.isValid() ? font.value<QFont>() : view.font(), text, room,
                          view.wordWrap()))
                faults << QStringLiteral("%1 cell (%2, %3) cuts \"%4\": %5 x %6 px of room")
                              .arg(Name(view))
                              .arg(row)
                              .arg(col)
                              .arg(text)
                              .arg(room.width())
                              .arg(room.height());
        }
    }
}

inline bool InsideScrolledArea(const QWidget& widget) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(
        widget.parentWidget() ? widget.parentWidget()->parentWidget() : nullptr);
    return area && area->viewport() == widget.parentWidget();
}

inline void CheckChildren(const QWidget& parent, QStringList& faults) {
    QList<const QWidget*> shown;
    for (const QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isVisible()) shown << child;
    for (int i = 0; i < shown.size(); ++i) {
        // What a scroll area's viewport holds scrolls past its edges on purpose.
        if (!InsideScrolledArea(*shown[i]) && !parent.rect().contains(shown[i]->geometry()))
            faults << QStringLiteral("%1 stands outside %2").arg(Name(*shown[i]), Name(parent));
        for (int j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                faults << QStringLiteral("%1 overlaps %2").arg(Name(*shown[i]), Name(*shown[j]));
    }
}

}  // namespace layout_detail

// The faults of `window` and everything shown in it. The grids named in `cutByDesign` may cut
// their cells (their columns keep the design's widths); their headers are checked all the same.
inline QStringList LayoutFaults(const QWidget& window, const QStringList& cutByDesign = {}) {
    using namespace layout_detail;
    QStringList faults;
    QList<const QWidget*> widgets{&window};
    for (const QWidget* widget : window.findChildren<QWidget*>())
        if (widget->isVisible() && widget->window() == &window) widgets << widget;
    for (const QWidget* widget : widgets) {
        CheckChildren(*widget, faults);
        if (const auto* label = qobject_cast<const QLabel*>(widget)) CheckLabel(*label, faults);
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            CheckButton(*button, faults);
        if (const auto* header = qobject_cast<const QHeaderView*>(widget))
            CheckHeader(*header, faults);
        if (const auto* view = qobject_cast<const QTableView*>(widget);
            view && !cutByDesign.contains(view->objectName()))
            CheckCells(*view, faults);
        // A menu bar too narrow for its menus hides the last behind an extension button.
        if (qobject_cast<const QMenuBar*>(widget))
            for (const QWidget* more : widget->findChildren<QToolButton*>())
                if (more->isVisible())
                    faults << QStringLiteral("%1 hides menus").arg(Name(*widget));
    }
    return faults;
}

}  // namespace porvel::testing
