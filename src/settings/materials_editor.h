// MaterialsEditor, the materials editor: the instrument's 20 materials, each with a name and the
// two coefficients a0 and a1. Coefficients are typed with the full stop or the desktop's decimal
// separator, filtered key by key and checked whole by the model when their cell is committed.
#pragma once

#include "list_editor.h"
#include "list_models.h"

namespace porvel {

class MaterialsEditor : public ListEditor {
    Q_OBJECT
public:
    MaterialsEditor(ExchangeSession& session, Language language, QWidget* parent = nullptr);

    const MaterialListModel& Model() const { return *model_; }

protected:
    void Fill(const ListRead& read) override;
    bool Filled() const override { return model_->Filled(); }
    std::optional<QString> WriteProblem() const override { return model_->WriteProblem(); }
    ListEdits EditsToWrite() const override { return model_->Edits(); }

private:
    void TellInputRule();

    MaterialListModel* model_;
};

}  // namespace porvel
