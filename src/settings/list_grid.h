// The grid of a list editor: a table view of the editor's model, and the cell delegate both
// editors build on. An open cell editor is left only once the model has taken its text: Enter,
// Tab, a move of the current cell, a press on another cell and the write all end the edit through
// the model, and a text it refuses keeps the user at its cell with the editor open on it.
#pragma once

#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

namespace porvel {

class ListGrid;

class ListCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ListCellDelegate(ListGrid* grid);

    // A name takes no more characters than the instrument keeps, so the user sees the cut while
    // typing rather than after the write.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    // Hands the editor's value to the model; false when the model refused it.
    virtual bool Commit(QWidget* editor, const QModelIndex& index) const;
    // Whether an editor closes once its edit has been committed (a chooser, committed at every
    // choice, stays over its cell while the cell is current).
    virtual bool ClosesOnCommit(const QWidget* /*editor*/) const { return true; }
    // Tells the user that input was refused.
    virtual void Refuse() const {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* object, QEvent* event) override;

    ListGrid* Grid() const { return grid_; }

private:
    ListGrid* grid_;
};

class ListGrid : public QTableView {
    Q_OBJECT
public:
    // Columns at least `designWidths` (in design pixels) wide, the grid at least `designSize`.
    ListGrid(std::vector<int> designWidths, QSize designSize, QWidget* parent);

    void setModel(QAbstractItemModel* model) override;

    // Ends the open cell edit: the model takes the editor's value and the editor closes (moving
    // on as `hint` says), or the model refuses it, the user is told and the editor stays open on
    // it. False while a refused text stays.
    bool CommitEdit(QAbstractItemDelegate::EndEditHint hint = QAbstractItemDelegate::NoHint);
    bool Editing() const { return state() == EditingState; }

    // Enter at the grid or in a cell editor moves to the same column of the next row, from the
    // last row to the first.
    void SetEnterMovesDown() { enterMovesDown_ = true; }
    void EnterPressed();
    // Texts a column must have room for beyond those it shows now.
    void SetColumnSamples(int column, const QStringList& samples);

    // The whole grid, every row and column shown, and never less than its design size.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    int sizeHintForColumn(int column) const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FitSections();

    std::vector<int> designWidths_;
    std::vector<QStringList> samples_;
    QSize designSize_;
    bool enterMovesDown_ = false;
};

}  // namespace porvel
