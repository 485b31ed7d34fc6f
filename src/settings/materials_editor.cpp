#include "materials_editor.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <array>
#include <functional>

#include "base/locale_format.h"
#include "editor_checks.h"
#include "ui/main_texts.h"
#include "ui/message_box.h"

namespace porvel {
namespace {

enum Text {
    kCaption,
    kNumberHeader,
    kMaterialHeader,
    kA0Header,
    kA1Header,
    kButton,
    kInputMessage,
    kInputTitle,
    kTextCount
};
constexpr std::array<KeyedText<Text>, kTextCount> kTexts = {{
    {kCaption, {u"Настройка материалов", u"Materials settings"}},
    {kNumberHeader, {u"№", u"№"}},
    {kMaterialHeader, {u"Материал", u"Material"}},
    {kA0Header, {u"a0", u"a0"}},
    {kA1Header, {u"a1", u"a1"}},
    {kButton, {u"Загрузить в прибор", u"Load into the device"}},
    {kInputMessage,
     {u"Вводить только цифры!, формате 0.000E+00", u"To enter only figures!, Format 0.000E +00"}},
    {kInputTitle, {u"Внимание", u"Warning"}},
}};
static_assert(KeysInOrder(kTexts, kTextCount));

QString T(Text text, Language language) {
    return TextOf(kTexts, text, language);
}

// The character a key event types, with Enter, Backspace and Tab as their control characters;
// a null character for keys that type nothing.
QChar TypedCharacter(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QLatin1Char('\r');
        case Qt::Key_Backspace:
            return QLatin1Char('\b');
        case Qt::Key_Tab:
            return QLatin1Char('\t');
        default:
            // Shortcuts and keys such as Delete move or edit; they type no character.
            if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                return QChar();
            return event.text().isEmpty() || !event.text().front().isPrint() ? QChar()
                                                                             : event.text().front();
    }
}

// The coefficient columns' cells: every key typed at the grid or into a cell editor passes the
// key filter, and a text the model refuses brings the input message.
class CoefficientDelegate : public ListCellDelegate {
public:
    CoefficientDelegate(ListGrid* grid, std::function<void()> tell)
        : ListCellDelegate(grid), tell_(std::move(tell)) {}

    void Refuse() const override { tell_(); }

    // Keys typed at the grid, before a cell editor is open.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (event->type() == QEvent::KeyPress && Refused(*static_cast<QKeyEvent*>(event), index))
            return true;
        return ListCellDelegate::editorEvent(event, model, option, index);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            Refused(*static_cast<QKeyEvent*>(event), Grid()->currentIndex()))
            return true;
        return ListCellDelegate::eventFilter(object, event);
    }

private:
    // The message for a key the column does not take; the key is then dropped and typing goes
    // on in the cell.
    bool Refused(const QKeyEvent& key, const QModelIndex& index) const {
        const QChar typed = TypedCharacter(key);
        if (typed.isNull() || CoefficientKey(typed, index.column()) != KeyVerdict::Refuse)
            return false;
        tell_();
        return true;
    }

    std::function<void()> tell_;
};

}  // namespace

MaterialsEditor::MaterialsEditor(ExchangeSession& session, Language language, QWidget* parent)
    : ListEditor(session, language,
                 {Operation::ReadMaterials,
                  Operation::WriteMaterials,
                  {346, 585},
                  {20, 120, 72, 72},
                  {0, 0, 346, 489},
                  {0, 491, 345, 11},
                  {6, 510},
                  {1, 551, 343, 32},
                  false},
                 parent),
      model_(new MaterialListModel(language,
                                   {T(kNumberHeader, language), T(kMaterialHeader, language),
                                    T(kA0Header, language), T(kA1Header, language)},
                                   this)) {
    setObjectName(QStringLiteral("MaterialsEditor"));
    setWindowTitle(T(kCaption, Lang()));
    loadButton->setText(T(kButton, Lang()));
    grid->setModel(model_);
    grid->SetEnterMovesDown();
    auto* coefficients = new CoefficientDelegate(grid, [this] { TellInputRule(); });
    grid->setItemDelegate(coefficients);
    // The widest coefficient the grid shows: a sign, eight-wide digits, a negative exponent.
    for (int column : {MaterialListModel::kA0Column, MaterialListModel::kA1Column})
        grid->SetColumnSamples(column, {FormatScientific(-8.888e-28)});
    progressGauge->show();
}

void MaterialsEditor::TellInputRule() {
    LocalizedMessageBox(T(kInputMessage, Lang()), T(kInputTitle, Lang()), box::kError, Lang());
}

void MaterialsEditor::Fill(const ListRead& read) {
    if (read.materials) model_->Fill(*read.materials, Session().materials);
}

}  // namespace porvel
