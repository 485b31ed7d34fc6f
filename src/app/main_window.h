// MainWindow: the main window. It composes its parts (the command table's menus and buttons, the
// table panel, the table's handlers) and the helpers that outlive a language switch, and holds
// what they share: the table, the curves, the exchange session and the language.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <optional>

#include "archive/archive_table.h"
#include "archive/curve_store.h"
#include "base/language.h"
#include "curve/chart_window.h"
#include "file_commands.h"
#include "journal/journal_writer.h"
#include "ui/exchange_worker.h"

namespace porvel {

class ExportCommand;
class FileCommands;
class JournalLink;
class MainCommands;
class RecoveryGuard;
class TableHandlers;
class TableHistory;
class TablePanel;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `journal` is where every measurement read or opened is kept as well.
    explicit MainWindow(QWidget* parent = nullptr,
                        const JournalPlace& journal = JournalPlace::Desk());
    ~MainWindow() override;

    ArchiveTable* Archive() { return archive_; }
    // The exchanges with the instrument: their state, the list names, the USB library.
    ExchangeSession& Session() { return session_; }
    // The curves of the table's rows, and of the rows Undo holds.
    CurveStore& Curves() { return curves_; }
    // The chart window a number cell's double click opened, until it is gone; or null.
    ChartWindow* Chart() const { return chart_; }
    const FileState& File() const { return fileState_; }
    // The language the window speaks: Russian at every start, switched by the Language menu.
    // The windows it opens take it at their opening; its long-lived helpers read it when they
    // speak.
    Language DisplayLanguage() const { return language_; }
    // New, Open, Save, Save As and the save prompt.
    FileCommands& Files() { return *fileCommands_; }
    // The spreadsheet export.
    ExportCommand& Export() { return *exportCommand_; }
    // The copy of unsaved work that outlives a crash.
    RecoveryGuard& Recovery() { return *recovery_; }
    // Undo and Redo of the table's changes.
    TableHistory& History() { return *history_; }
    // At start: offers to restore the unsaved work of a run that did not end cleanly. True when
    // the table now holds it.
    bool OfferRecovery();
    // At start: the window's place and size and the table's column widths as the last run
    // left them.
    void RestoreLastSession();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A file dragged from the file manager: the first one dropped is opened (OpenDropped).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The command table names the handlers below.
    friend class MainCommands;

    void LayOut();
    // The one retitling of the window: its caption, the table's titles and every part that
    // shows texts, each from its own table.
    void ApplyLanguage();
    void OpenRecent(const QString& path);
    // After an archive read: its counts in the status bar, the read rows as an unsaved change,
    // and a message when the read ended before the last measurement.
    void ArchiveReadEnded();
    // The journal's answer to an import: in the status bar, after the read's counts when it
    // was a read's; a damaged journal it set aside is named in a message.
    void JournalAnswered(const JournalWriter::Result& result, const ImportOrigin& origin);

    // The handlers of the command table's rows.
    void OnNew();
    void OnOpen();
    void OnSave();
    void OnSaveAs();
    void OnExport();
    // The listing of the archive table in the print preview.
    void OnPrint();
    void OnExit();
    void OnUndo();
    void OnRedo();
    void OnCopyTable();
    void OnCopySelection();
    void OnScreenshot();
    void OnFind();
    void OnRussian();
    void OnEnglish();
    void OnGradeTable();
    void OnHelp();
    void OnAbout();
    void OnDeleteRow();
    void OnExportRows();
    void OnPrintRows();
    void OnCopySummary();
    void OnReadArchive();
    void OnObjects();
    void OnMaterials();

    // The window's language as it will be when asked.
    LanguageSource Speaking() const {
        return [this] { return language_; };
    }

    // First, so that it outlives every window and worker that reports into it.
    ExchangeSession session_;
    Language language_ = Language::Russian;
    ArchiveTable* archive_;
    CurveStore curves_;
    QPointer<ChartWindow> chart_;
    std::optional<ArchiveReadReport> lastRead_;
    FileState fileState_;
    bool closing_ = false;
    FileCommands* fileCommands_;
    ExportCommand* exportCommand_;
    RecoveryGuard* recovery_;
    TableHistory* history_;
    MainCommands* commands_;
    TablePanel* panel_;
    TableHandlers* tableHandlers_;
    JournalLink* journal_;
    QString readStatus_;  // the last read's counts, until the journal answers for its rows  //
                          // sort, selection, the Delete pop-up, hints, copy
};

}  // namespace porvel
