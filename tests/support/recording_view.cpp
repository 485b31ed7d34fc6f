#include "recording_view.h"

#include <algorithm>

#include "base/locale_format.h"
#include "settings/list_models.h"
#include "wire/name_tables.h"

namespace porvel::testing {
namespace {

// The texts a model shows, row by row; column 3 of the objects is the material's position.
template <class Model>
EditorRows ShownRows(const Model& model) {
    EditorRows rows;
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                model.index(row, column).data().toString();
    return rows;
}

// The two names of entry `e`: the grid's in the display language, the table's in the other.
template <class Entry>
void SetNames(Entry& entry, const QString& shown, const NameTable& names, std::size_t e,
              Language language) {
    const QString other = names.Name(static_cast<int>(e), OtherLanguage(language));
    const bool russian = language == Language::Russian;
    entry.russian = russian ? shown : other;
    entry.english = russian ? other : shown;
}

// An index goes out as its low 16 bits; `sound` stops at the first row whose number does not read.
ListEdits ObjectEdits(const EditorRows& rows, const NameTable& objects, Language language) {
    ListEdits edits;
    for (std::size_t e = 0; e < rows.size(); ++e) {
        bool parsed = false;
        const uint index = rows[e][3].trimmed().toUInt(&parsed);
        if (!parsed) {
            edits.sound = e;
            break;
        }
        SetNames(edits.objects[e], rows[e][1], objects, e, language);
        edits.objects[e].material = static_cast<std::uint16_t>(index);
    }
    return edits;
}

ListEdits MaterialEdits(const EditorRows& rows, const NameTable& materials, Language language) {
    ListEdits edits;
    for (std::size_t e = 0; e < rows.size(); ++e) {
        double a0 = 0, a1 = 0;
        if (!ParseTableNumber(rows[e][2], &a0) || !ParseTableNumber(rows[e][3], &a1)) {
            edits.sound = e;
            break;
        }
        SetNames(edits.materials[e], rows[e][1], materials, e, language);
        edits.materials[e].a0 = static_cast<float>(a0);
        edits.materials[e].a1 = static_cast<float>(a1);
    }
    return edits;
}

}  // namespace

void RecordingView::Update(const ExchangeProgress& progress) {
    const UpdateEffect effect = ComputeUpdate(progress, language);
    calls.push_back(Call::Update);
    updates.push_back(effect);
    controls.gauge = effect.gauge;
    if (effect.status) controls.status = *effect.status;
    if (effect.caption) controls.caption = *effect.caption;
    if (effect.hideGauge) controls.gaugeVisible = false;
    if (onUpdate) onUpdate(controls);
}

void RecordingView::ShowMessage(const ExchangeMessage& message) {
    calls.push_back(Call::Message);
    messages.push_back({MessageText(message, language), TextIn(kWarningCaption, language)});
}

void RecordingView::SetPriority(WorkerPriority priority) {
    calls.push_back(Call::Priority);
    priorities.push_back(priority);
}

void RecordingView::HandOverArchive(const ArchiveHandOver& read) {
    calls.push_back(Call::HandOver);
    HandOver handOver;
    handOver.count = read.count;
    handOver.reported = read.reported;
    handOver.withoutCurve = read.withoutCurve;
    handOver.missed = read.missed;
    handOver.linkLost = read.linkLost;
    if (read.count > 0) {
        handOver.records.assign(read.records, read.records + read.count * protocol::kRecordSize);
        handOver.curves.assign(read.curveArea,
                               read.curveArea + read.count * protocol::kCurveSlotBytes);
    }
    handOvers.push_back(std::move(handOver));
    if (onHandOver) onHandOver();
}

void RecordingView::HandOverLists(const ListRead& read) {
    calls.push_back(Call::Lists);
    if (read.objects) {
        ObjectListModel model(language, {"", "", ""});
        model.Fill(*read.objects, *objects, *materials);
        EditorRows rows = ShownRows(model);
        for (int row = 0; row < model.rowCount(); ++row)
            rows[static_cast<std::size_t>(row)][3] =
                model.index(row, ObjectListModel::kMaterialColumn).data(Qt::EditRole).toString();
        fills.push_back(rows);
    } else {
        MaterialListModel model(language, {"", "", "", ""});
        model.Fill(*read.materials, *materials);
        fills.push_back(ShownRows(model));
    }
}

ListEdits RecordingView::EditsToWrite(ListKind kind) {
    calls.push_back(Call::Edits);
    ++gridReads;
    return kind == ListKind::Objects ? ObjectEdits(grid, *objects, language)
                                     : MaterialEdits(grid, *materials, language);
}

void RecordingView::CloseDialog() {
    calls.push_back(Call::CloseDialog);
    ++dialogCloses;
}

void RecordingView::ExitProgram(int code) {
    calls.push_back(Call::Exit);
    exitCodes.push_back(code);
}

std::vector<int> RecordingView::GaugeSteps() const {
    std::vector<int> steps;
    for (const UpdateEffect& effect : updates)
        if (steps.empty() || steps.back() != effect.gauge) steps.push_back(effect.gauge);
    return steps;
}

std::vector<QString> RecordingView::StatusTexts() const {
    std::vector<QString> texts;
    for (const UpdateEffect& effect : updates) {
        if (!effect.status || effect.status->isEmpty()) continue;
        if (texts.empty() || texts.back() != *effect.status) texts.push_back(*effect.status);
    }
    return texts;
}

int RecordingView::CountOf(Call call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

}  // namespace porvel::testing
