#include "main_window.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QTranslator>
#include <QUndoStack>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "about_box.h"
#include "archive/curve_store.h"
#include "archive/selection_summary.h"
#include "archive/table_rows.h"
#include "archive_grid_view.h"
#include "curve/chart_window.h"
#include "export_command.h"
#include "file_commands.h"
#include "help_window.h"
#include "main_commands.h"
#include "output/table_listing.h"
#include "recovery_guard.h"
#include "report/print_preview.h"
#include "settings/materials_editor.h"
#include "settings/objects_editor.h"
#include "settings/screenshot_window.h"
#include "table_handlers.h"
#include "table_history.h"
#include "table_panel.h"
#include "table_w.h"
#include "ui/design_metrics.h"
#include "ui/exchange_worker.h"
#include "ui/journal_link.h"
#include "ui/main_texts.h"
#include "ui/message_box.h"
#include "ui/progress_dialog.h"
#include "ui/read_outcome_texts.h"
#include "ui/user_settings.h"
#include "window_part.h"

namespace porvel {
namespace {

constexpr int kClientWidth = 995;
constexpr int kClientHeight = 521;
constexpr int kMinimumWidth = 400;
constexpr int kButtonHeight = 31;
constexpr int kReadButtonLeft = 1, kReadButtonWidth = 141;
constexpr int kObjectsButtonLeft = 405, kObjectsButtonWidth = 160;
constexpr int kMaterialsButtonLeft = 811, kMaterialsButtonWidth = 174;
constexpr int kWindowFontPx = 14;
constexpr TextPair kJournalSetAside = {
    u"Журнал измерений был повреждён. Он сохранён как %1, и начат новый журнал.",
    u"The measurement journal was damaged. It is kept as %1, and a new journal is started."};
constexpr TextPair kRecentFileGone = {
    u"Файл %1 не найден; он убран из списка последних файлов.",
    u"The file %1 was not found; it is taken off the recent files."};

// The toolkit's own dialogs (files, printing, colours, its standard buttons) speak the
// program's language: its Russian translation is installed for Russian and removed for English.
void UseToolkitTranslation(Language language) {
    static QTranslator russian;
    static const bool loaded =
        russian.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!loaded) return;
    if (language == Language::Russian)
        QCoreApplication::installTranslator(&russian);
    else
        QCoreApplication::removeTranslator(&russian);
}

}  // namespace

MainWindow::MainWindow(QWidget* parent, const JournalPlace& journal)
    : QMainWindow(parent),
      archive_(new ArchiveTable(this)),
      journal_(new JournalLink(journal.journal, journal.pending, this)) {
    setObjectName(QStringLiteral("mainWindow"));
    QFont windowFont = font();
    windowFont.setPixelSize(Design(kWindowFontPx));
    setFont(windowFont);
    setAcceptDrops(true);
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    statusBar()->setSizeGripEnabled(false);

    history_ = new TableHistory(*archive_, curves_, fileState_, *this, this);
    commands_ = new MainCommands(*this);
    setCentralWidget(new QWidget(this));
    panel_ = new TablePanel(*archive_, *commands_, centralWidget());
    LayOut();
    ArchiveGridView& grid = panel_->Grid();
    tableHandlers_ = new TableHandlers({&grid, archive_, commands_->Menu(CommandPlace::RowMenu),
                                        statusBar(), centralWidget(), history_, Speaking()},
                                       this);
    connect(&grid, &ArchiveGridView::RowMoveAsked, history_, &TableHistory::MoveRow);
    // A double click on a row selected through its number cell charts that row's curve.
    connect(&grid, &ArchiveGridView::RowDoubleClicked, this, [this](int row) {
        ChartTableRow(chart_, *archive_, curves_, row, true, this, Speaking());
    });
    QAction* undo = commands_->Action(Command::Undo);
    QAction* redo = commands_->Action(Command::Redo);
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(&history_->Stack(), &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&history_->Stack(), &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);

    fileCommands_ = new FileCommands(*archive_, curves_, fileState_, *this, Speaking(), this);
    exportCommand_ = new ExportCommand(*archive_, *this, Speaking(), this);
    recovery_ = new RecoveryGuard(*archive_, curves_, RecoveryFolder(), Speaking(), this);
    recovery_->NameArchiveWith([this] { return fileCommands_->ArchivePath(); });
    setWindowFilePath(kSaveDialogFileName);  // what printouts are named after until then
    connect(fileCommands_, &FileCommands::ArchiveInFile, recovery_, &RecoveryGuard::TableInFile);
    connect(fileCommands_, &FileCommands::ArchiveReplaced, history_, &TableHistory::Clear);
    connect(fileCommands_, &FileCommands::ArchiveInFile, history_, &TableHistory::MarkSaved);
    connect(fileCommands_, &FileCommands::ArchiveInFile, this, [this] {
        settings::AddRecentFile(fileCommands_->CurrentPath());
        commands_->FillRecentMenu();
    });
    connect(commands_, &MainCommands::RecentChosen, this, &MainWindow::OpenRecent);
    // Every archive opened goes into the journal as well, after the table shows it.
    connect(fileCommands_, &FileCommands::ArchiveOpened, this, [this](const QString& path) {
        journal_->Import(*archive_, curves_, 1, archive_->GridRowCount() - 1,
                         ImportOrigin::File(QFileInfo(path).absoluteFilePath()));
    });
    connect(journal_, &JournalLink::Imported, this, &MainWindow::JournalAnswered);
    connect(recovery_, &RecoveryGuard::WriteFailed, statusBar(),
            [this](const QString& text) { statusBar()->showMessage(text); });

    ApplyLanguage();  // the menu bar's height counts in the window's size below
    setMinimumWidth(Design(kMinimumWidth));
    // The design's client area, or what the screen has room for.
    QSize client(kClientWidth, kClientHeight);
    if (const QScreen* shown = screen())
        client = client.boundedTo(
            shown->availableGeometry().size() -
            QSize(0, menuBar()->sizeHint().height() + statusBar()->sizeHint().height()));
    resize(client.width(),
           client.height() + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    qApp->installEventFilter(this);
}

// The curve store and the exchange session are members and go before the window's children do:
// a read left going on behind a closed progress dialog is ended, and the children that keep a
// reference to the store go first.
MainWindow::~MainWindow() {
    CancelExchangeAndWait(session_);
    delete chart_;
    delete recovery_;
    delete fileCommands_;
    delete history_;
}

// The three buttons along the top at their design places: the first at the left, the last at the
// right, the middle one keeping its share of the room between them; then the table panel.
void MainWindow::LayOut() {
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(Design(kReadButtonLeft), 0,
                                Design(kClientWidth - kMaterialsButtonLeft - kMaterialsButtonWidth),
                                0);
    buttons->setSpacing(0);
    const auto add = [&](Command command, int designWidth) {
        QPushButton* button = commands_->Button(command);
        button->setMinimumSize(Design(designWidth), Design(kButtonHeight));
        buttons->addWidget(button);
    };
    add(Command::ReadArchive, kReadButtonWidth);
    buttons->addStretch(kObjectsButtonLeft - kReadButtonLeft - kReadButtonWidth);
    add(Command::Objects, kObjectsButtonWidth);
    buttons->addStretch(kMaterialsButtonLeft - kObjectsButtonLeft - kObjectsButtonWidth);
    add(Command::Materials, kMaterialsButtonWidth);
    auto* stack = new QVBoxLayout(centralWidget());
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addLayout(buttons);
    stack->addWidget(panel_, 1);
}

void MainWindow::ApplyLanguage() {
    const Language lang = language_;
    UseToolkitTranslation(lang);
    setWindowTitle(WindowCaption(fileState_, lang));
    archive_->SetHeaderLanguage(lang);
    // The parts are found first: retitling one may remake children of another (the recent files).
    std::vector<WindowPart*> parts;
    for (QObject* child : findChildren<QObject*>())
        if (auto* part = dynamic_cast<WindowPart*>(child)) parts.push_back(part);
    for (WindowPart* part : parts) part->ApplyTexts(lang);
}

void MainWindow::OnNew() {
    fileCommands_->NewArchive();
}

void MainWindow::OnOpen() {
    fileCommands_->OpenArchive();
}

void MainWindow::OnSave() {
    fileCommands_->SaveArchive();
}

void MainWindow::OnSaveAs() {
    fileCommands_->SaveArchiveAs();
}

void MainWindow::OnExport() {
    exportCommand_->ExportArchive();
}

void MainWindow::OnUndo() {
    history_->Stack().undo();
}

void MainWindow::OnRedo() {
    history_->Stack().redo();
}

void MainWindow::OnCopyTable() {
    tableHandlers_->OnCopyTable();
}

void MainWindow::OnCopySelection() {
    tableHandlers_->OnCopySelection();
}

void MainWindow::OnDeleteRow() {
    tableHandlers_->OnDeleteClicked();
}

void MainWindow::OnFind() {
    panel_->OpenFindBar();
}

void MainWindow::OnRussian() {
    language_ = Language::Russian;
    ApplyLanguage();
}

void MainWindow::OnEnglish() {
    language_ = Language::English;
    ApplyLanguage();
}

void MainWindow::OnExportRows() {
    exportCommand_->ExportRows(panel_->SelectedRows());
}

void MainWindow::OnPrintRows() {
    ArchiveTable series;
    CopyRowsInto(*archive_, panel_->SelectedRows(), series);
    TableListingReport report(series, language_);
    ShowPrintPreview(report, this, QFileInfo(windowFilePath()).completeBaseName(), language_);
}

void MainWindow::OnCopySummary() {
    const SelectionSummary summary = Summarize(*archive_, panel_->SelectedRows());
    QGuiApplication::clipboard()->setText(SummaryTable(summary, language_));
}

void MainWindow::OnReadArchive() {
    if (ExchangeRunning(session_)) return;
    auto* dialog = new ExchangeProgressDialog(session_.exchange.cancel, this);
    ExchangeControls controls;
    controls.gauge = dialog->progressGauge;
    controls.dialog = dialog;
    controls.statusLabel = dialog->statusLabel;
    controls.archive = archive_;
    controls.curves = &curves_;
    lastRead_.reset();
    controls.archiveRead = [this](const ArchiveReadReport& report) {
        lastRead_ = report;
        // Measurements off the instrument and in no file yet: the save prompt protects them.
        history_->RowsRead(report, [this] { fileCommands_->TableChanged(); });
    };
    controls.heldSlots = [this] { return history_->HeldSlots(); };
    ExchangeWorker* worker =
        StartExchange(session_, Operation::ReadArchive, ListsFlag::Unchanged, controls, language_);
    if (!worker) {
        delete dialog;
        return;
    }
    // The dialog may be closed by its close box while the read goes on; the button waits for
    // the worker, and the dialog goes with it.
    QPushButton* button = commands_->Button(Command::ReadArchive);
    button->setEnabled(false);
    connect(worker, &QThread::finished, this, [this, button] {
        button->setEnabled(true);
        ArchiveReadEnded();
    });
    connect(worker, &QThread::finished, dialog, &QObject::deleteLater);
    dialog->exec();
}

void MainWindow::ArchiveReadEnded() {
    if (!lastRead_) return;
    const ArchiveReadReport report = *lastRead_;
    lastRead_.reset();
    const Language lang = language_;
    // What the read could not take whole is named beside its counts, and in its message.
    const QString notRead = NotReadText(report.missed, lang);
    QString counts = ReadCountsText(report.received, report.added, report.duplicates, lang);
    if (!notRead.isEmpty()) counts += QStringLiteral(". ") + notRead;
    statusBar()->showMessage(counts);
    if (report.added > 0) {
        readStatus_ = counts;
        journal_->Import(*archive_, curves_, report.firstAddedRow, static_cast<int>(report.added),
                         ImportOrigin::Instrument());
    }
    if (report.received < report.reported) {
        QString text = ReadShortText(report.received, report.reported, report.checkFailed, lang);
        if (!notRead.isEmpty()) text += QLatin1Char('\n') + notRead;
        LocalizedMessageBox(text, TextIn(kWarningCaption, lang), box::kError, lang);
    }
}

void MainWindow::JournalAnswered(const JournalWriter::Result& result, const ImportOrigin& origin) {
    const QString text = journal_->StatusText(result, language_);
    if (origin.kind == ImportOrigin::Kind::Instrument && !readStatus_.isEmpty())
        statusBar()->showMessage(readStatus_ + QStringLiteral(". ") + text);
    else
        statusBar()->showMessage(text);
    readStatus_.clear();
    if (!result.setAside.isEmpty())
        LocalizedMessageBox(
            TextIn(kJournalSetAside, language_).arg(QDir::toNativeSeparators(result.setAside)),
            TextIn(kWarningCaption, language_), box::kOk | box::kIconWarning, language_);
}

// The editors and the screenshot window are modal; each opening makes a new window in the
// window's language. An editor starts with the read that fills its grid.
void MainWindow::OnObjects() {
    if (ExchangeRunning(session_)) return;
    ObjectsEditor form(session_, language_, this);
    if (form.StartRead()) form.exec();
}

void MainWindow::OnMaterials() {
    if (ExchangeRunning(session_)) return;
    MaterialsEditor form(session_, language_, this);
    if (form.StartRead()) form.exec();
}

void MainWindow::OnScreenshot() {
    ScreenshotWindow form(session_, language_, this);
    form.exec();
}

void MainWindow::OnPrint() {
    TableListingReport report(*archive_, language_);
    ShowPrintPreview(report, this, QFileInfo(windowFilePath()).completeBaseName(), language_);
}

void MainWindow::OnExit() {
    close();
}

void MainWindow::OnHelp() {
    ShowHelp(this, language_);
}

// Table W and the about box are modal; each opening makes a new window in the window's
// language, and it goes when it is closed.
void MainWindow::OnGradeTable() {
    GradeTableDialog form(language_, this);
    form.exec();
}

void MainWindow::OnAbout() {
    AboutBox box(language_, this);
    box.exec();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Key preview: F1 anywhere in the window opens the help, and the key goes on as usual.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) OnHelp();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing waits for a running exchange with the event loop running: a second close, or
    // any command, must not run meanwhile.
    if (closing_) {
        event->ignore();
        return;
    }
    closing_ = true;
    setEnabled(false);
    CancelExchangeAndWait(session_);
    setEnabled(true);
    closing_ = false;
    // A failed save keeps the window open, so the archive can still be saved elsewhere.
    if (!fileCommands_->AskToSaveChanges()) {
        event->ignore();
        return;
    }
    // Saved, or given up by the user's own answer: nothing is left to recover.
    recovery_->Close();
    settings::SetWindowGeometry(saveGeometry());
    std::vector<int> widths;
    for (int col = 0; col < ArchiveTable::kShownColumns; ++col)
        widths.push_back(panel_->Grid().columnWidth(col));
    settings::SetColumnWidths(widths);
    event->accept();
}

bool MainWindow::OfferRecovery() {
    return recovery_->OfferRestore([this](const QString& path, const QString& archivePath) {
        return fileCommands_->OpenRecovered(path, archivePath);
    });
}

void MainWindow::RestoreLastSession() {
    if (const QByteArray geometry = settings::WindowGeometry(); !geometry.isEmpty())
        restoreGeometry(geometry);
    const std::vector<int> kept = settings::ColumnWidths();
    if (kept.empty()) return;
    // Kept widths are the least each column gets; a longer text still widens it.
    std::vector<int> widths;
    for (std::size_t col = 0; col < ArchiveTable::kDesignWidths.size(); ++col)
        widths.push_back(
            std::max(Design(ArchiveTable::kDesignWidths[col]), col < kept.size() ? kept[col] : 0));
    panel_->Grid().SetMinimumColumnWidths(std::move(widths));
}

void MainWindow::OpenRecent(const QString& path) {
    if (!QFileInfo::exists(path)) {
        const Language lang = language_;
        settings::RemoveRecentFile(path);
        commands_->FillRecentMenu();
        LocalizedMessageBox(TextIn(kRecentFileGone, lang).arg(QDir::toNativeSeparators(path)),
                            MainTextOf(MainText::Error, lang), box::kError, lang);
        return;
    }
    fileCommands_->OpenPath(path);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty()) return;
    event->acceptProposedAction();
    const QUrl& first = urls.front();
    const QString path = first.isLocalFile() ? first.toLocalFile() : first.toString();
    // Opened once the drop has ended, so that the file manager is not kept waiting by the save
    // prompt or a message.
    QTimer::singleShot(0, fileCommands_, [this, path] { fileCommands_->OpenDropped(path); });
}

}  // namespace porvel
