#include "table_panel.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include "archive/archive_table.h"
#include "archive/row_filter.h"
#include "archive/selection_summary.h"
#include "archive/table_rows.h"
#include "archive_grid_view.h"
#include "find_bar.h"
#include "main_commands.h"
#include "ui/design_metrics.h"

namespace porvel {
namespace {

constexpr int kRowHeight = 20;
constexpr int kGridFontPx = 17;
constexpr int kSummaryIndent = 4;

// Column 0 is the grid's fixed column: it looks like the header, not like data.
class FixedColumnDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = option->palette.button();
    }
};

}  // namespace

TablePanel::TablePanel(ArchiveTable& table, const MainCommands& commands, QWidget* parent)
    : QWidget(parent),
      table_(table),
      grid_(new ArchiveGridView(this)),
      findBar_(new FindBar(this)),
      summary_(new QLabel(this)),
      rowMenu_(commands.Menu(CommandPlace::RowMenu)),
      seriesMenu_(commands.Menu(CommandPlace::SeriesMenu)) {
    setObjectName(QStringLiteral("tablePanel"));
    grid_->setObjectName(QStringLiteral("archiveGrid"));
    summary_->setObjectName(QStringLiteral("summaryLabel"));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(findBar_);
    stack->addWidget(grid_, 1);
    stack->addWidget(summary_);

    grid_->SetArchive(&table_);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(Design(kRowHeight));
    grid_->verticalHeader()->setMinimumSectionSize(1);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->horizontalHeader()->setMinimumSectionSize(0);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setShowGrid(true);
    QFont font = grid_->font();
    font.setPixelSize(Design(kGridFontPx));
    grid_->setFont(font);
    grid_->setItemDelegateForColumn(column::kNumber, new FixedColumnDelegate(grid_));
    std::vector<int> minimumWidths;
    for (int width : ArchiveTable::kDesignWidths) minimumWidths.push_back(Design(width));
    grid_->SetMinimumColumnWidths(std::move(minimumWidths));

    // The summary follows the selection and whatever changes the selected rows.
    summary_->hide();
    summary_->setContentsMargins(Design(kSummaryIndent), 0, 0, 0);
    // A long line is cut rather than widening the window.
    summary_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summary_->setContextMenuPolicy(Qt::ActionsContextMenu);
    summary_->addAction(commands.Action(Command::CopySummary));
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TablePanel::UpdateSummary);
    // The find bar chooses the rows shown; a change of the table is filtered again.
    findBar_->hide();
    findBar_->SetArchive(&table_);
    connect(findBar_, &FindBar::FilterChanged, this, &TablePanel::ApplyFilter);
    connect(findBar_, &FindBar::CloseRequested, this, &TablePanel::CloseFindBar);
    // After a change of the table the find and the summary are made again once the event loop
    // turns: a read sets its cells one by one, and one pass over the rows serves them all.
    auto* tableChanged = new QTimer(this);
    tableChanged->setSingleShot(true);
    tableChanged->setInterval(0);
    connect(tableChanged, &QTimer::timeout, this, [this] {
        if (!findBar_->isHidden())
            ApplyFilter();  // and the summary with it
        else
            UpdateSummary();
    });
    const auto later = [tableChanged] { tableChanged->start(); };
    connect(&table_, &QAbstractItemModel::modelReset, this, later);
    connect(&table_, &QAbstractItemModel::layoutChanged, this, later);
    connect(&table_, &QAbstractItemModel::rowsRemoved, this, later);
    connect(&table_, &QAbstractItemModel::rowsInserted, this, later);
    connect(&table_, &QAbstractItemModel::rowsMoved, this, later);
    connect(&table_, &QAbstractItemModel::dataChanged, this, later);
    connect(grid_, &ArchiveGridView::MouseDown, this, &TablePanel::OfferSeriesMenu);
}

// A series of two or more measurements goes out on its own: the right button inside its
// selection offers it (the number cell topping a selection keeps its Delete pop-up).
void TablePanel::OfferSeriesMenu(Qt::MouseButton button, int col, int row,
                                 const QPoint& globalPos) {
    const GridSelection selection = grid_->Selection();
    if (button != Qt::RightButton || rowMenu_->isVisible() || selection.IsEmpty() ||
        row < selection.top || row > selection.bottom || col < selection.left ||
        col > selection.right || SelectedRows().size() < 2)
        return;
    if (DeleteMenuOffered(col, row, selection, table_.IsEmpty())) return;
    seriesMenu_->popup(globalPos);
}

std::vector<int> TablePanel::SelectedRows() const {
    const GridSelection selection = grid_->Selection();
    std::vector<int> rows;
    if (selection.IsEmpty()) return rows;
    for (int row = selection.top; row <= selection.bottom; ++row)
        if (table_.IsDataRow(row) && !grid_->isRowHidden(row - 1) &&
            !table_.Cell(column::kNumber, row).isEmpty())
            rows.push_back(row);
    return rows;
}

void TablePanel::ApplyTexts(Language language) {
    language_ = language;
    if (!findBar_->isHidden()) ApplyFilter();
    UpdateSummary();
}

void TablePanel::OpenFindBar() {
    if (findBar_->isHidden()) {
        findBar_->show();
        layout()->activate();
        ApplyFilter();
    }
    findBar_->FocusText();
}

void TablePanel::CloseFindBar() {
    findBar_->Clear();
    findBar_->hide();
    ApplyFilter();
    layout()->activate();
    grid_->setFocus();
}

void TablePanel::ApplyFilter() {
    const RowFilter filter = findBar_->isHidden() ? RowFilter{} : findBar_->Filter();
    const std::vector<bool> shown = ShownRows(table_, filter);
    int shownCount = 0, total = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (!table_.Values(static_cast<int>(i) + 1).blank) {
            ++total;
            if (shown[i]) ++shownCount;
        }
    }
    grid_->ShowRows(shown);
    findBar_->ShowCount(shownCount, total, language_);
    UpdateSummary();
}

void TablePanel::UpdateSummary() {
    const SelectionSummary summary = Summarize(table_, SelectedRows());
    const bool shown = summary.rows >= 2;
    if (shown) summary_->setText(SummaryLine(summary, language_));
    if (shown == summary_->isHidden()) {
        summary_->setVisible(shown);
        layout()->activate();  // the grid gives the line its room at once
    }
}

}  // namespace porvel
