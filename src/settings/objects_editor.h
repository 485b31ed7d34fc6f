// ObjectsEditor, the objects editor: the instrument's 20 objects with the material each is made of.
// Names are typed into the grid; a material is chosen from a list (objectName "materialChooser")
// that opens over a material cell as soon as the cell is selected, and the chosen entry's position
// is what the object keeps.
#pragma once

#include "list_editor.h"
#include "list_models.h"

namespace porvel {

class ObjectsEditor : public ListEditor {
    Q_OBJECT
public:
    ObjectsEditor(ExchangeSession& session, Language language, QWidget* parent = nullptr);

    const ObjectListModel& Model() const { return *model_; }

protected:
    void Fill(const ListRead& read) override;
    bool Filled() const override { return model_->Filled(); }
    std::optional<QString> WriteProblem() const override { return model_->WriteProblem(); }
    ListEdits EditsToWrite() const override { return model_->Edits(); }

private:
    ObjectListModel* model_;
};

}  // namespace porvel
