#include "list_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <algorithm>

#include "editor_checks.h"
#include "ui/design_metrics.h"
#include "wire/protocol.h"

namespace porvel {
namespace {

constexpr int kNumberColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kRowHeight = 20;   // design pixels
constexpr int kTextMargin = 12;  // a cell's padding and focus frame on both sides

}  // namespace

ListCellDelegate::ListCellDelegate(ListGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* ListCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && index.column() == kNameColumn)
        line->setMaxLength(static_cast<int>(protocol::kShortNameMaxChars));
    return editor;
}

void ListCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* /*model*/,
                                    const QModelIndex& index) const {
    Commit(editor, index);
}

bool ListCellDelegate::Commit(QWidget* editor, const QModelIndex& index) const {
    const QMetaProperty value = editor->metaObject()->userProperty();
    return value.isValid() && grid_->model()->setData(index, value.read(editor), Qt::EditRole);
}

void ListCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The number column looks fixed, as the header above it.
    if (index.column() == kNumberColumn) option->backgroundBrush = option->palette.button();
}

bool ListCellDelegate::eventFilter(QObject* object, QEvent* event) {
    if (!qobject_cast<QWidget*>(object)) return QStyledItemDelegate::eventFilter(object, event);
    switch (event->type()) {
        case QEvent::FocusOut:
            // The editor stays open while another window or widget has the focus (a message box
            // over it, the write's button); the grid and the write end the edit.
            return false;
        case QEvent::KeyPress:
            switch (static_cast<QKeyEvent*>(event)->key()) {
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    if (grid_->CommitEdit()) grid_->EnterPressed();
                    return true;
                case Qt::Key_Tab:
                    grid_->CommitEdit(EditNextItem);
                    return true;
                case Qt::Key_Backtab:
                    grid_->CommitEdit(EditPreviousItem);
                    return true;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

ListGrid::ListGrid(std::vector<int> designWidths, QSize designSize, QWidget* parent)
    : QTableView(parent),
      designWidths_(std::move(designWidths)),
      samples_(designWidths_.size()),
      designSize_(Design(designSize.width()), Design(designSize.height())) {
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FitSections();
    // A longer name typed or chosen widens its column at once, and the window with it.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { updateGeometry(); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { updateGeometry(); });
}

void ListGrid::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, &ListGrid::FitSections);
    connect(model, &QAbstractItemModel::dataChanged, this, &ListGrid::FitSections);
    FitSections();
}

void ListGrid::SetColumnSamples(int column, const QStringList& samples) {
    samples_.at(static_cast<std::size_t>(column)) = samples;
    FitSections();
}

void ListGrid::FitSections() {
    // Rows as tall as the design's or the font's line, whichever is more.
    verticalHeader()->setDefaultSectionSize(
        std::max(Design(kRowHeight), fontMetrics().height() + 2));
    if (model()) resizeColumnsToContents();
}

int ListGrid::sizeHintForColumn(int column) const {
    int wanted = QTableView::sizeHintForColumn(column);
    if (column < static_cast<int>(designWidths_.size())) {
        const auto c = static_cast<std::size_t>(column);
        wanted = std::max(wanted, Design(designWidths_[c]));
        for (const QString& text : samples_[c])
            wanted = std::max(wanted, fontMetrics().horizontalAdvance(text) + kTextMargin);
    }
    if (model())
        for (int row = 0; row < model()->rowCount(); ++row)
            wanted = std::max(wanted, fontMetrics().horizontalAdvance(
                                          model()->index(row, column).data().toString()) +
                                          kTextMargin);
    return wanted;
}

QSize ListGrid::sizeHint() const {
    const int frame = 2 * frameWidth();
    const QSize content(
        frame + horizontalHeader()->length(),
        frame + horizontalHeader()->sizeHint().height() + verticalHeader()->length());
    return content.expandedTo(designSize_);
}

bool ListGrid::CommitEdit(QAbstractItemDelegate::EndEditHint hint) {
    if (!Editing()) return true;
    const QModelIndex index = currentIndex();
    QWidget* editor = indexWidget(index);
    auto* delegate = qobject_cast<ListCellDelegate*>(itemDelegateForIndex(index));
    if (!editor || !delegate) return true;
    if (!delegate->Commit(editor, index)) {
        delegate->Refuse();
        // The text stays for correction, with the editor open on it.
        editor->setFocus();
        return false;
    }
    if (delegate->ClosesOnCommit(editor)) closeEditor(editor, hint);
    return true;
}

void ListGrid::EnterPressed() {
    if (!enterMovesDown_ || !currentIndex().isValid()) return;
    const QModelIndex current = currentIndex();
    setCurrentIndex(
        model()->index(NextDataRow(current.row(), model()->rowCount()), current.column()));
}

QModelIndex ListGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (!CommitEdit()) return currentIndex();
    return QTableView::moveCursor(action, modifiers);
}

void ListGrid::mousePressEvent(QMouseEvent* event) {
    // A press on another cell ends the edit first; a refused text keeps the user at its cell.
    const bool elsewhere = indexAt(event->position().toPoint()) != currentIndex();
    if (elsewhere && !CommitEdit()) return;
    QTableView::mousePressEvent(event);
}

void ListGrid::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !Editing() &&
        enterMovesDown_) {
        EnterPressed();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ListGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) FitSections();
}

}  // namespace porvel
