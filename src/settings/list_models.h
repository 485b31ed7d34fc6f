// The list editors' models: the 20 entries of the instrument's object or material list, typed as
// a list read brings them and a list write takes them, shown as a grid of texts in the display
// language. setData is where input is checked: a text the instrument cannot hold is refused and
// the entry keeps what it had.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <optional>

#include "base/language.h"
#include "device/exchange.h"
#include "editor_checks.h"
#include "wire/frames.h"

namespace porvel {

class NameTable;

// Column 0 numbers the entries from 1 and column 1 holds their names in the display language;
// the columns beyond are the list's own. Nothing is shown or edited before the read has filled
// the list.
template <class Entries>
class ListModel : public QAbstractTableModel {
public:
    static constexpr int kNumberColumn = 0;
    static constexpr int kNameColumn = 1;
    static constexpr int kEntries = static_cast<int>(protocol::kListEntries);

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kEntries;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(headers_.size());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < headers_.size())
            return headers_[section];
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        return filled_ && index.column() != kNumberColumn ? shown | Qt::ItemIsEditable : shown;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!filled_ || !checkIndex(index) || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        const auto e = static_cast<std::size_t>(index.row());
        if (index.column() == kNumberColumn) return QString::number(e + 1);
        if (index.column() == kNameColumn) return ShownName(e);
        return ListData(e, index.column(), role);
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!(flags(index) & Qt::ItemIsEditable) || role != Qt::EditRole) return false;
        const auto e = static_cast<std::size_t>(index.row());
        if (index.column() == kNameColumn)
            ShownName(e) = value.toString();
        else if (!SetListData(e, index.column(), value))
            return false;
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }

    bool Filled() const { return filled_; }
    const Entries& Held() const { return entries_; }
    Language DisplayLanguage() const { return language_; }

protected:
    ListModel(Language language, QStringList headers, QObject* parent)
        : QAbstractTableModel(parent), language_(language), headers_(std::move(headers)) {}

    // Columns 2 and beyond of entry e.
    virtual QVariant ListData(std::size_t e, int column, int role) const = 0;
    virtual bool SetListData(std::size_t e, int column, const QVariant& value) = 0;

    // The names of the display language, as a write checks them.
    EntryTexts ShownNames() const {
        EntryTexts names;
        for (std::size_t e = 0; e < names.size(); ++e) names[e] = ShownName(e);
        return names;
    }
    const QString& ShownName(std::size_t e) const {
        return language_ == Language::Russian ? entries_[e].russian : entries_[e].english;
    }
    QString& ShownName(std::size_t e) {
        return language_ == Language::Russian ? entries_[e].russian : entries_[e].english;
    }
    // Both names of every entry from the table a read has left.
    void TakeNames(const NameTable& names);

    Entries entries_{};
    bool filled_ = false;

private:
    const Language language_;
    const QStringList headers_;
};

// Objects: column 2 shows the name of the object's material; its edit value is the material's
// position in the material list, which is what the instrument keeps.
class ObjectListModel : public ListModel<ObjectEntries> {
public:
    static constexpr int kMaterialColumn = 2;

    ObjectListModel(Language language, QStringList headers, QObject* parent = nullptr)
        : ListModel(language, std::move(headers), parent) {}

    // The entries of a read, with the names of both tables as that read has left them.
    void Fill(const ObjectEntries& read, const NameTable& objects, const NameTable& materials);
    // The material names a choice is made from, in the display language, by position.
    const EntryTexts& MaterialNames() const { return materialNames_; }

    ListEdits Edits() const;
    std::optional<QString> WriteProblem() const {
        return NamesProblem(ShownNames(), DisplayLanguage());
    }

protected:
    QVariant ListData(std::size_t e, int column, int role) const override;
    bool SetListData(std::size_t e, int column, const QVariant& value) override;

private:
    EntryTexts materialNames_;
};

// Materials: columns 2 and 3 are a0 and a1. A coefficient is shown as read (four digits in the
// user's locale) until it is typed over, then as typed; the entry holds the float either way, so
// an unedited value goes back to the instrument exactly as it came.
class MaterialListModel : public ListModel<MaterialEntries> {
public:
    static constexpr int kA0Column = 2;
    static constexpr int kA1Column = 3;

    MaterialListModel(Language language, QStringList headers, QObject* parent = nullptr)
        : ListModel(language, std::move(headers), parent) {}

    void Fill(const MaterialEntries& read, const NameTable& materials);

    // Entries up to the first with an empty coefficient are sound; the write stops there.
    ListEdits Edits() const;
    std::optional<QString> WriteProblem() const;

protected:
    QVariant ListData(std::size_t e, int column, int role) const override;
    // A text that is empty or converts to a float the instrument can hold, with either decimal
    // separator; any other is refused.
    bool SetListData(std::size_t e, int column, const QVariant& value) override;

private:
    CoefficientTexts texts_;
};

}  // namespace porvel
