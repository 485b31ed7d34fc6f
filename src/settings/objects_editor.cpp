#include "objects_editor.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <array>

#include "ui/main_texts.h"
#include "wire/name_tables.h"

namespace porvel {
namespace {

enum Text {
    kCaption,
    kNumberHeader,
    kObjectHeader,
    kMaterialHeader,
    kButton,
    kMaterialNumber,
    kTextCount
};
constexpr std::array<KeyedText<Text>, kTextCount> kTexts = {{
    {kCaption, {u"Настройка Объектов", u"Objects settings"}},
    {kNumberHeader, {u"№", u"№"}},
    {kObjectHeader, {u"Объект", u"Object"}},
    {kMaterialHeader, {u"Материал", u"Material"}},
    {kButton, {u"Загрузить в прибор", u"Load into the device"}},
    {kMaterialNumber, {u"№ %1", u"№ %1"}},
}};
static_assert(KeysInOrder(kTexts, kTextCount));

QString T(Text text, Language language) {
    return TextOf(kTexts, text, language);
}

// The material cells' editor is the list of the 20 materials over the cell. A list, not a text
// field: the choice is the entry's position, so two materials of the same name stay two
// different materials. Each choice goes into the model at once, and the list stays over its cell
// while the cell is current.
class MaterialChooserDelegate : public ListCellDelegate {
public:
    MaterialChooserDelegate(ListGrid* grid, const ObjectListModel& model, Language language)
        : ListCellDelegate(grid), model_(model), language_(language) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (index.column() != ObjectListModel::kMaterialColumn)
            return ListCellDelegate::createEditor(parent, option, index);
        auto* chooser = new QComboBox(parent);
        chooser->setObjectName(QStringLiteral("materialChooser"));
        chooser->setEditable(false);
        chooser->setMaxVisibleItems(ObjectListModel::kEntries);
        // Names as the device holds them, twins included; the number, as the materials editor
        // counts its rows, tells twins apart.
        for (int e = 0; e < ObjectListModel::kEntries; ++e) {
            chooser->addItem(model_.MaterialNames()[static_cast<std::size_t>(e)]);
            chooser->setItemData(e, T(kMaterialNumber, language_).arg(e + 1), Qt::ToolTipRole);
        }
        // A choice goes into the model at once (the delegate's signal, not a change of it).
        auto* self = const_cast<MaterialChooserDelegate*>(this);
        connect(chooser, &QComboBox::activated, self,
                [self, chooser] { emit self->commitData(chooser); });
        return chooser;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* chooser = qobject_cast<QComboBox*>(editor);
        if (!chooser) return ListCellDelegate::setEditorData(editor, index);
        const int material = index.data(Qt::EditRole).toInt();
        chooser->setCurrentIndex(material < chooser->count() ? material : -1);
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override {
        if (qobject_cast<QComboBox*>(editor))
            editor->setGeometry(option.rect);  // exactly over the cell
        else
            ListCellDelegate::updateEditorGeometry(editor, option, index);
    }
    bool Commit(QWidget* editor, const QModelIndex& index) const override {
        auto* chooser = qobject_cast<QComboBox*>(editor);
        if (!chooser) return ListCellDelegate::Commit(editor, index);
        // Nothing chosen yet (a material the list does not name) changes nothing.
        return chooser->currentIndex() < 0 ||
               Grid()->model()->setData(index, chooser->currentIndex(), Qt::EditRole);
    }
    bool ClosesOnCommit(const QWidget* editor) const override {
        return !qobject_cast<const QComboBox*>(editor);
    }

private:
    const ObjectListModel& model_;
    const Language language_;
};

}  // namespace

ObjectsEditor::ObjectsEditor(ExchangeSession& session, Language language, QWidget* parent)
    : ListEditor(session, language,
                 {Operation::ReadObjects,
                  Operation::WriteObjects,
                  {394, 563},
                  {20, 120, 120},
                  {1, 1, 391, 456},
                  {1, 465, 390, 10},
                  {6, 480},
                  {1, 529, 392, 33},
                  true},
                 parent),
      model_(new ObjectListModel(
          language,
          {T(kNumberHeader, language), T(kObjectHeader, language), T(kMaterialHeader, language)},
          this)) {
    setObjectName(QStringLiteral("ObjectsEditor"));
    setWindowTitle(T(kCaption, Lang()));
    loadButton->setText(T(kButton, Lang()));
    grid->setModel(model_);
    grid->setItemDelegate(new MaterialChooserDelegate(grid, *model_, language));
    // The chooser opens as soon as a material cell is selected, by mouse or keys.
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.column() == ObjectListModel::kMaterialColumn) grid->edit(current);
            });
    progressGauge->show();
}

void ObjectsEditor::Fill(const ListRead& read) {
    if (!read.objects) return;
    model_->Fill(*read.objects, Session().objects, Session().materials);
    // The material column has room for whichever of the materials is chosen.
    grid->SetColumnSamples(
        ObjectListModel::kMaterialColumn,
        QStringList(model_->MaterialNames().begin(), model_->MaterialNames().end()));
}

}  // namespace porvel
