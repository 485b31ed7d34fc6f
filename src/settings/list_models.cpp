#include "list_models.h"

#include "base/locale_format.h"
#include "wire/name_tables.h"

namespace porvel {

template <class Entries>
void ListModel<Entries>::TakeNames(const NameTable& names) {
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        entries_[e].russian = names.Name(static_cast<int>(e), Language::Russian);
        entries_[e].english = names.Name(static_cast<int>(e), Language::English);
    }
}

void ObjectListModel::Fill(const ObjectEntries& read, const NameTable& objects,
                           const NameTable& materials) {
    beginResetModel();
    entries_ = read;
    TakeNames(objects);
    for (std::size_t e = 0; e < materialNames_.size(); ++e)
        materialNames_[e] = materials.Name(static_cast<int>(e), DisplayLanguage());
    filled_ = true;
    endResetModel();
}

QVariant ObjectListModel::ListData(std::size_t e, int column, int role) const {
    if (column != kMaterialColumn) return {};
    const int material = entries_[e].material;
    if (role == Qt::EditRole) return material;
    return material < kEntries ? materialNames_[static_cast<std::size_t>(material)]
                               : NameTable::kUnknownName;
}

bool ObjectListModel::SetListData(std::size_t e, int column, const QVariant& value) {
    bool isNumber = false;
    const int material = value.toInt(&isNumber);
    if (column != kMaterialColumn || !isNumber || material < 0 || material >= kEntries)
        return false;
    entries_[e].material = static_cast<std::uint16_t>(material);
    return true;
}

ListEdits ObjectListModel::Edits() const {
    ListEdits edits;
    edits.objects = entries_;
    return edits;
}

void MaterialListModel::Fill(const MaterialEntries& read, const NameTable& materials) {
    beginResetModel();
    entries_ = read;
    TakeNames(materials);
    for (std::size_t e = 0; e < entries_.size(); ++e)
        texts_[e] = {FormatScientific(read[e].a0), FormatScientific(read[e].a1)};
    filled_ = true;
    endResetModel();
}

QVariant MaterialListModel::ListData(std::size_t e, int column, int /*role*/) const {
    if (column != kA0Column && column != kA1Column) return {};
    return texts_[e][static_cast<std::size_t>(column - kA0Column)];
}

bool MaterialListModel::SetListData(std::size_t e, int column, const QVariant& value) {
    if (column != kA0Column && column != kA1Column) return false;
    const QString text = value.toString();
    QString& shown = texts_[e][static_cast<std::size_t>(column - kA0Column)];
    if (text == shown) return true;  // unedited: the value keeps all its digits
    if (!CoefficientTextStorable(text)) return false;
    double number = 0;
    if (!text.isEmpty() && ParseTableNumber(text, &number)) {
        float& coefficient = column == kA0Column ? entries_[e].a0 : entries_[e].a1;
        coefficient = static_cast<float>(number);
    }
    shown = text;
    return true;
}

ListEdits MaterialListModel::Edits() const {
    ListEdits edits;
    edits.materials = entries_;
    for (std::size_t e = 0; e < texts_.size(); ++e)
        if (texts_[e][0].isEmpty() || texts_[e][1].isEmpty()) {
            edits.sound = e;
            break;
        }
    return edits;
}

std::optional<QString> MaterialListModel::WriteProblem() const {
    if (auto problem = CoefficientsProblem(texts_, DisplayLanguage())) return problem;
    return NamesProblem(ShownNames(), DisplayLanguage());
}

}  // namespace porvel
