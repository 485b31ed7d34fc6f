// MainCommands: the main window's command table and what it builds: the menu bar, the row and
// series pop-ups and the three buttons above the table, with their texts, keys and icons.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <array>

#include "base/language.h"
#include "menu_icons.h"
#include "ui/main_texts.h"
#include "window_part.h"

class QAction;
class QMenu;
class QPushButton;

namespace porvel {

class MainWindow;

// The keys of the command table's rows.
enum class Command : int {
    New,
    Open,
    Save,
    SaveAs,
    Export,
    Print,
    Exit,
    Undo,
    Redo,
    CopyTable,
    CopySelection,
    Screenshot,
    Find,
    Russian,
    English,
    TableW,
    Contents,
    About,
    DeleteRow,
    ExportRows,
    PrintRows,
    CopySummary,
    ReadArchive,
    Objects,
    Materials,
    Count,  // no row: the number of rows
};

// Where a command is offered: a menu of the menu bar, a pop-up menu, or a button above the table.
enum class CommandPlace : int { File, Edit, Language, Help, RowMenu, SeriesMenu, Buttons };

// A caption: a row of the main text table, or a pair of the command's own.
struct CommandText {
    constexpr CommandText(MainText row) : row(row) {}
    constexpr CommandText(TextPair own) : row(MainText::Count), own(own) {}
    QString In(Language language) const;

    MainText row;
    TextPair own{};
};

// The keys of a command: one of the desktop's usual ones, or up to two of its own.
struct CommandKeys {
    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    std::array<QKeyCombination, 2> own{};
};

struct CommandRow {
    Command key;
    CommandPlace place;
    const char* name;  // the object name of its action or button
    CommandText text;
    CommandKeys keys;
    MenuIcon icon;
    bool separatorBefore;
    void (MainWindow::*run)();
};

class MainCommands : public QObject, public WindowPart {
    Q_OBJECT
public:
    // The command table: one row for each command, in the order of `Command`, each menu's rows
    // in the order the menu offers them. A command is its row and its handler in MainWindow.
    static const std::array<CommandRow, static_cast<std::size_t>(Command::Count)> kRows;

    // Builds the menu bar of `window`, its pop-up menus and its buttons, every command wired to
    // its handler.
    explicit MainCommands(MainWindow& window);

    QAction* Action(Command command) const;
    QPushButton* Button(Command command) const;
    QMenu* Menu(CommandPlace place) const;
    // The archives opened or saved last, from the settings, with their paths as hints.
    void FillRecentMenu();
    void ApplyTexts(Language language) override;

signals:
    void RecentChosen(const QString& path);

private:
    std::array<QObject*, static_cast<std::size_t>(Command::Count)> made_{};
    std::array<QMenu*, static_cast<std::size_t>(CommandPlace::Buttons)> menus_{};
    QMenu* recentMenu_;
    Language language_ = Language::Russian;
};

}  // namespace porvel
