#pragma once
// The subject of a voucher row, chosen from a tree that drops down: only an
// end node can be taken. The form says which subjects the row may take (all
// started subjects under their types, or those a posting template offers at
// the row's place) and whether the box is locked because there is no choice;
// a subject the form refuses (kept for generated vouchers) is told and the
// row keeps its subject.

#include "platform/ui/grid/GridCellEditor.h"
#include "platform/ui/tree/TreeComboBox.h"

#include <functional>
#include <vector>

namespace orvia::modules::ledger {

// A subject as the subject boxes show it: its code and its name path without
// the outer slashes ("100201 银行存款/工行"); its name while it has no path.
QString SubjectPathText(const QString& code, const QString& namePath, const QString& name);

struct TSubjectChoices {
    std::vector<TTreeComboBox::Node> Nodes;
    bool Flat = false;
    bool Locked = false;
};

class TSubjectCellEditor : public TGridCellEditor {
public:
    using Offer = std::function<TSubjectChoices()>;
    // Whether a subject chosen is refused (the refusal told the user why).
    using Refusal = std::function<bool(const QString& subject)>;
    TSubjectCellEditor(Offer offer, Refusal refusal) : m_offer(std::move(offer)), m_refusal(std::move(refusal)) {}

    QWidget* Create(QWidget* parent, TDataSource* source, const QString& fieldName) override;
    void Commit(QWidget* editor) override;
    bool TakesKey(QWidget* editor, int key) const override;

private:
    Offer m_offer;
    Refusal m_refusal;
};

} // namespace orvia::modules::ledger
