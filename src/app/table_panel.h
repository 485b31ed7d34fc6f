// TablePanel: the archive grid with what works on the rows shown and selected: the find bar
// above it (Ctrl+F; Escape closes it), the summary line under it while two or more
// measurements are selected, and the series menu of such a selection.
#pragma once

#include <QWidget>
#include <vector>

#include "window_part.h"

class QLabel;
class QMenu;

namespace porvel {

class ArchiveGridView;
class ArchiveTable;
class FindBar;
class MainCommands;

class TablePanel : public QWidget, public WindowPart {
    Q_OBJECT
public:
    // Shows `table`; the series menu and the summary line's copy come from `commands`.
    TablePanel(ArchiveTable& table, const MainCommands& commands, QWidget* parent);

    ArchiveGridView& Grid() { return *grid_; }
    const ArchiveGridView& Grid() const { return *grid_; }
    // The measurements of the selected block (rows with a number) among the rows shown, top to
    // bottom.
    std::vector<int> SelectedRows() const;
    void OpenFindBar();
    void ApplyTexts(Language language) override;

private:
    void CloseFindBar();
    // Shows the rows the find bar's filter passes (all of them without it) and their count.
    void ApplyFilter();
    void UpdateSummary();
    void OfferSeriesMenu(Qt::MouseButton button, int col, int row, const QPoint& globalPos);

    ArchiveTable& table_;
    ArchiveGridView* grid_;
    FindBar* findBar_;
    QLabel* summary_;
    QMenu* rowMenu_;
    QMenu* seriesMenu_;
    Language language_ = Language::Russian;
};

}  // namespace porvel
