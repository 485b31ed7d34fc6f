#include "main_commands.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "main_window.h"
#include "ui/user_settings.h"

namespace porvel {
namespace {

using W = MainWindow;
using K = QKeySequence;
constexpr CommandKeys kNoKeys{};
constexpr CommandKeys Standard(K::StandardKey key) {
    return {key, {}};
}
// The language items read the same in either language.
constexpr TextPair kRussianItem = {u"русский", u"русский"};
constexpr TextPair kEnglishItem = {u"english", u"english"};

}  // namespace

constexpr std::array<CommandRow, static_cast<std::size_t>(Command::Count)> MainCommands::kRows =
    {
        {
            // clang-format off
    // key                   place                     object name            text
    //     keys                                                      icon                sep.  handler
    {Command::New,           CommandPlace::File,       "newAction",           MainText::New,
         Standard(K::New),                                           MenuIcon::New,        false, &W::OnNew},
    {Command::Open,          CommandPlace::File,       "openAction",          MainText::Open,
         Standard(K::Open),                                          MenuIcon::Open,       false, &W::OnOpen},
    {Command::Save,          CommandPlace::File,       "saveAction",          MainText::Save,
         Standard(K::Save),                                          MenuIcon::Save,       false, &W::OnSave},
    {Command::SaveAs,        CommandPlace::File,       "saveAsAction",        MainText::SaveAs,
         Standard(K::SaveAs),                                        MenuIcon::Save,       false, &W::OnSaveAs},
    {Command::Export,        CommandPlace::File,       "exportAction",        MainText::ExportToExcel,
         kNoKeys,                                                    MenuIcon::Export,     false, &W::OnExport},
    {Command::Print,         CommandPlace::File,       "printAction",         MainText::Print,
         Standard(K::Print),                                         MenuIcon::Print,      true,  &W::OnPrint},
    {Command::Exit,          CommandPlace::File,       "exitAction",          MainText::Exit,
         Standard(K::Quit),                                          MenuIcon::Exit,       true,  &W::OnExit},
    {Command::Undo,          CommandPlace::Edit,       "undoAction",          TextPair{u"Отменить", u"Undo"},
         Standard(K::Undo),                                          MenuIcon::None,       false, &W::OnUndo},
    // Both of the desktops' usual keys for Redo.
    {Command::Redo,          CommandPlace::Edit,       "redoAction",          TextPair{u"Повторить", u"Redo"},
         {K::UnknownKey, {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}},
                                                                     MenuIcon::None,       false, &W::OnRedo},
    {Command::CopyTable,     CommandPlace::Edit,       "copyTableAction",     MainText::CopyTable,
         kNoKeys,                                                    MenuIcon::Copy,       true,  &W::OnCopyTable},
    {Command::CopySelection, CommandPlace::Edit,       "copySelectionAction", MainText::CopySelection,
         kNoKeys,                                                    MenuIcon::Copy,       false, &W::OnCopySelection},
    {Command::Screenshot,    CommandPlace::Edit,       "screenshotAction",    MainText::Screenshot,
         kNoKeys,                                                    MenuIcon::Screenshot, false, &W::OnScreenshot},
    {Command::Find,          CommandPlace::Edit,       "findAction",          TextPair{u"Найти...", u"Find..."},
         Standard(K::Find),                                          MenuIcon::None,       false, &W::OnFind},
    {Command::Russian,       CommandPlace::Language,   "russianAction",       kRussianItem,
         kNoKeys,                                                    MenuIcon::Russian,    false, &W::OnRussian},
    {Command::English,       CommandPlace::Language,   "englishAction",       kEnglishItem,
         kNoKeys,                                                    MenuIcon::English,    false, &W::OnEnglish},
    {Command::TableW,        CommandPlace::Help,       "gradeTableAction",    MainText::TableW,
         kNoKeys,                                                    MenuIcon::TableW,     false, &W::OnGradeTable},
    {Command::Contents,      CommandPlace::Help,       "helpAction",          MainText::Contents,
         kNoKeys,                                                    MenuIcon::Contents,   false, &W::OnHelp},
    {Command::About,         CommandPlace::Help,       "aboutAction",         MainText::About,
         kNoKeys,                                                    MenuIcon::About,      false, &W::OnAbout},
    {Command::DeleteRow,     CommandPlace::RowMenu,    "deleteRowAction",     MainText::Delete,
         kNoKeys,                                                    MenuIcon::None,       false, &W::OnDeleteRow},
    {Command::ExportRows,    CommandPlace::SeriesMenu, "exportRowsAction",
         TextPair{u"Экспорт выделенных строк...", u"Export selected rows..."},
         kNoKeys,                                                    MenuIcon::None,       false, &W::OnExportRows},
    {Command::PrintRows,     CommandPlace::SeriesMenu, "printRowsAction",
         TextPair{u"Печать выделенных строк...", u"Print selected rows..."},
         kNoKeys,                                                    MenuIcon::None,       false, &W::OnPrintRows},
    {Command::CopySummary,   CommandPlace::SeriesMenu, "copySummaryAction",
         TextPair{u"Копировать сводку", u"Copy summary"},
         kNoKeys,                                                    MenuIcon::None,       false, &W::OnCopySummary},
    {Command::ReadArchive,   CommandPlace::Buttons,    "readArchiveButton",   MainText::ReadFromDevice,
         kNoKeys,                                                    MenuIcon::None,       false, &W::OnReadArchive},
    {Command::Objects,       CommandPlace::Buttons,    "objectsButton",       MainText::ObjectsSetting,
         kNoKeys,                                                    MenuIcon::None,       false, &W::OnObjects},
    {Command::Materials,     CommandPlace::Buttons,    "materialsButton",     MainText::MaterialsSetting,
         kNoKeys,                                                    MenuIcon::None,       false, &W::OnMaterials},
            // clang-format on
        }};

namespace {

constexpr bool RowsInOrder() {
    for (std::size_t i = 0; i < MainCommands::kRows.size(); ++i)
        if (static_cast<std::size_t>(MainCommands::kRows[i].key) != i) return false;
    return true;
}
static_assert(RowsInOrder(), "every command has its row, in the order of Command");

struct MenuRow {
    CommandPlace place;
    const char* name;
    CommandText title;
};

// The menus, the menu bar's left to right. The Language menu's title reads in both languages.
constexpr std::array<MenuRow, static_cast<std::size_t>(CommandPlace::Buttons)> kMenus = {{
    {CommandPlace::File, "fileMenu", MainText::File},
    {CommandPlace::Edit, "editMenu", MainText::Edit},
    {CommandPlace::Language, "languageMenu", TextPair{u"Language(Язык)", u"Language(Язык)"}},
    {CommandPlace::Help, "helpMenu", MainText::Help},
    {CommandPlace::RowMenu, "rowMenu", TextPair{u"", u""}},
    {CommandPlace::SeriesMenu, "seriesMenu", TextPair{u"", u""}},
}};

constexpr TextPair kRecentFiles = {u"Последние файлы", u"Recent files"};
constexpr TextPair kNoRecentFiles = {u"(нет)", u"(none)"};

bool InMenuBar(CommandPlace place) {
    return place < CommandPlace::RowMenu;
}

}  // namespace

QString CommandText::In(Language language) const {
    return row == MainText::Count ? TextIn(own, language) : MainTextOf(row, language);
}

MainCommands::MainCommands(MainWindow& window) : QObject(&window) {
    setObjectName(QStringLiteral("mainCommands"));
    for (const MenuRow& row : kMenus) {
        QMenu* menu =
            InMenuBar(row.place) ? window.menuBar()->addMenu(QString()) : new QMenu(&window);
        menu->setObjectName(QString::fromLatin1(row.name));
        menus_[static_cast<std::size_t>(row.place)] = menu;
    }
    recentMenu_ = new QMenu(Menu(CommandPlace::File));
    recentMenu_->setObjectName(QStringLiteral("recentMenu"));
    recentMenu_->setToolTipsVisible(true);
    for (const CommandRow& row : kRows) {
        const auto run = [&window, handler = row.run] { (window.*handler)(); };
        QObject* made;
        if (row.place == CommandPlace::Buttons) {
            auto* button = new QPushButton(&window);
            connect(button, &QPushButton::clicked, this, run);
            made = button;
        } else {
            QMenu* menu = Menu(row.place);
            if (row.separatorBefore) menu->addSeparator();
            QAction* action = menu->addAction(MenuIconOf(row.icon), QString());
            if (row.keys.standard != QKeySequence::UnknownKey) {
                action->setShortcut(row.keys.standard);
            } else {
                QList<QKeySequence> keys;
                for (QKeyCombination key : row.keys.own)
                    if (key.key() != Qt::Key_unknown) keys.append(QKeySequence(key));
                action->setShortcuts(keys);
            }
            connect(action, &QAction::triggered, this, run);
            made = action;
        }
        made->setObjectName(QString::fromLatin1(row.name));
        made_[static_cast<std::size_t>(row.key)] = made;
        // The recent archives follow Open.
        if (row.key == Command::Open) Menu(CommandPlace::File)->addMenu(recentMenu_);
    }
    Action(Command::Russian)->setCheckable(true);
    Action(Command::English)->setCheckable(true);
}

QAction* MainCommands::Action(Command command) const {
    return qobject_cast<QAction*>(made_[static_cast<std::size_t>(command)]);
}

QPushButton* MainCommands::Button(Command command) const {
    return qobject_cast<QPushButton*>(made_[static_cast<std::size_t>(command)]);
}

QMenu* MainCommands::Menu(CommandPlace place) const {
    return menus_[static_cast<std::size_t>(place)];
}

void MainCommands::ApplyTexts(Language language) {
    language_ = language;
    for (const MenuRow& row : kMenus) Menu(row.place)->setTitle(row.title.In(language));
    for (const CommandRow& row : kRows) {
        const QString text = row.text.In(language);
        if (QAction* action = Action(row.key))
            action->setText(text);
        else
            Button(row.key)->setText(text);
    }
    Action(Command::Russian)->setChecked(language == Language::Russian);
    Action(Command::English)->setChecked(language == Language::English);
    recentMenu_->setTitle(TextIn(kRecentFiles, language));
    FillRecentMenu();
}

void MainCommands::FillRecentMenu() {
    recentMenu_->clear();
    const QStringList files = settings::RecentFiles();
    for (const QString& path : files) {
        QAction* entry = recentMenu_->addAction(QFileInfo(path).fileName());
        entry->setToolTip(QDir::toNativeSeparators(path));
        entry->setStatusTip(QDir::toNativeSeparators(path));
        connect(entry, &QAction::triggered, this, [this, path] { emit RecentChosen(path); });
    }
    if (files.isEmpty())
        recentMenu_->addAction(TextIn(kNoRecentFiles, language_))->setEnabled(false);
}

}  // namespace porvel
