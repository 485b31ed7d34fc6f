#include "list_editor.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/design_metrics.h"
#include "ui/main_texts.h"
#include "ui/message_box.h"

namespace porvel {
namespace {

constexpr int kFontPx = 14;
constexpr int kLabelHeight = 17;

}  // namespace

ListEditor::ListEditor(ExchangeSession& session, Language language, const Layout& layout,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      grid(new ListGrid(layout.columnWidths, layout.grid.size(), this)),
      progressGauge(new QProgressBar(this)),
      statusLabel(new QLabel(this)),
      loadButton(new QPushButton(this)),
      language_(language),
      read_(layout.read),
      write_(layout.write),
      exchange_(session, language) {
    setFont(DesignFont(kFontPx));
    grid->setObjectName(QStringLiteral("grid"));
    progressGauge->setObjectName(QStringLiteral("progressGauge"));
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    loadButton->setObjectName(QStringLiteral("loadButton"));

    // Top to bottom: grid, gauge, status line, button; the gaps between them as drawn.
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(
        Design(layout.grid.left()), Design(layout.grid.top()),
        Design(layout.client.width() - layout.grid.x() - layout.grid.width()),
        Design(layout.client.height() - layout.button.y() - layout.button.height()));
    column->addWidget(grid, 1);
    column->addSpacing(Design(layout.gauge.y() - layout.grid.y() - layout.grid.height()));
    column->addWidget(progressGauge);
    column->addSpacing(Design(layout.label.y() - layout.gauge.y() - layout.gauge.height()));
    column->addWidget(statusLabel);
    column->addSpacing(Design(layout.button.y() - layout.label.y() - kLabelHeight));
    column->addWidget(loadButton);
    if (layout.fixedSize) column->setSizeConstraint(QLayout::SetFixedSize);

    progressGauge->setFixedHeight(Design(layout.gauge.height()));
    // The gauge comes and goes with the exchanges; the parts below it stay where they are.
    QSizePolicy gaugePolicy = progressGauge->sizePolicy();
    gaugePolicy.setRetainSizeWhenHidden(true);
    progressGauge->setSizePolicy(gaugePolicy);
    progressGauge->setRange(0, 100);
    progressGauge->setValue(0);
    progressGauge->setTextVisible(false);
    progressGauge->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: navy; }"));
    // The drawn heights, or the lines of the window's font where they are taller.
    statusLabel->setMinimumHeight(
        std::max(Design(kLabelHeight), statusLabel->fontMetrics().height()));
    statusLabel->setContentsMargins(Design(layout.label.x() - layout.grid.x()), 0, 0, 0);
    loadButton->setMinimumHeight(
        std::max(Design(layout.button.height()), loadButton->sizeHint().height()));
    loadButton->setAutoDefault(false);
    loadButton->setEnabled(false);  // until the read has filled the grid
    connect(loadButton, &QPushButton::clicked, this, &ListEditor::OnLoadClicked);
    resize(sizeHint().expandedTo(
        QSize(Design(layout.client.width()), Design(layout.client.height()))));
}

ListEditor::~ListEditor() {
    exchange_.Finish();
}

void ListEditor::done(int result) {
    exchange_.Finish();
    QDialog::done(result);
}

ExchangeControls ListEditor::Controls() {
    ExchangeControls controls;
    controls.gauge = progressGauge;
    controls.statusLabel = statusLabel;
    controls.gridOwner = this;
    controls.grid = this;
    return controls;
}

bool ListEditor::StartRead() {
    const ExchangeControls controls = Controls();
    const ListsFlag lists =
        read_ == Operation::ReadMaterials ? ListsFlag::Cleared : ListsFlag::Unchanged;
    progressGauge->show();
    return exchange_.Start(read_, lists, controls, [this] { ExchangeEnded(); });
}

void ListEditor::OnLoadClicked() {
    if (exchange_.Running() || !Filled()) return;
    // An open edit goes into the model first; a text it refuses stays for correction.
    if (!grid->CommitEdit()) return;
    if (const auto problem = WriteProblem()) {
        LocalizedMessageBox(*problem, TextIn(kWarningCaption, language_), box::kError, language_);
        return;
    }
    const ExchangeControls controls = Controls();
    progressGauge->setValue(0);
    progressGauge->show();
    if (exchange_.Start(write_, ListsFlag::Set, controls, [this] { ExchangeEnded(); }))
        loadButton->setEnabled(false);
}

void ListEditor::ExchangeEnded() {
    loadButton->setEnabled(Filled());
}

}  // namespace porvel
