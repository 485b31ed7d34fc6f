// What the objects editor and the materials editor share: the grid of the 20 list entries that
// the exchange fills and reads, the gauge, the status label and the button that writes the list
// back, laid out top to bottom, and the one exchange the window runs at a time.
#pragma once

#include <QDialog>
#include <QRect>
#include <optional>
#include <vector>

#include "base/language.h"
#include "list_grid.h"
#include "ui/exchange_worker.h"
#include "window_exchange.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace porvel {

class ListEditor : public QDialog, public EditorGrid {
    Q_OBJECT
public:
    ~ListEditor() override;

    // The read that fills the grid, started by the main window before it shows the editor.
    bool StartRead();
    // The exchanges the editor runs its reads and writes in.
    ExchangeSession& Session() { return exchange_.Session(); }
    const ExchangeSession& Session() const { return exchange_.Session(); }

    ListGrid* grid;
    QProgressBar* progressGauge;
    QLabel* statusLabel;
    QPushButton* loadButton;

    void done(int result) override;

    // The exchange's side: the model filled from a read, the entries of a write from the model.
    void ShowLists(const ListRead& read) override { Fill(read); }
    ListEdits Edits(ListKind /*kind*/) const override { return EditsToWrite(); }

protected:
    // The window as it was drawn, in design pixels: its client area and where its parts stand.
    // The sizes are the least the parts get; a larger font or screen makes them larger.
    struct Layout {
        Operation read, write;
        QSize client;
        std::vector<int> columnWidths;
        QRect grid, gauge;
        QPoint label;
        QRect button;
        bool fixedSize;
    };
    ListEditor(ExchangeSession& session, Language language, const Layout& layout, QWidget* parent);

    // The language the window was opened in.
    Language Lang() const { return language_; }

    // Load into the device: after the open edit and the entries pass the checks, the write.
    void OnLoadClicked();
    // The model's side: its entries from a read that brought the editor's list, whether a read
    // has filled it, why its entries cannot be written, and the entries a write sends.
    virtual void Fill(const ListRead& read) = 0;
    virtual bool Filled() const = 0;
    virtual std::optional<QString> WriteProblem() const = 0;
    virtual ListEdits EditsToWrite() const = 0;

private:
    ExchangeControls Controls();
    void ExchangeEnded();

    const Language language_;
    Operation read_, write_;
    WindowExchange exchange_;
};

}  // namespace porvel
