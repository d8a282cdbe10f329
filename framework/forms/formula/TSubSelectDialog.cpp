#include "framework/forms/formula/TSubSelectDialog.h"

#include "framework/forms/TvqRootForm.h"
#include "platform/ui/MessageBox.h"

#include <QTableWidget>

namespace orvia {

TSubSelectDialog::TSubSelectDialog(QWidget* parent) : TSelectDialog(parent)
{
    setObjectName(QStringLiteral("SubSelectDialog"));
    setWindowTitle(QStringLiteral("科目选择窗"));
}

void TSubSelectDialog::ShowSelected(std::vector<TSubjectChoice::Subject> subjects, const QString& chosenList)
{
    m_removedMarks.clear();
    TSelectDialog::ShowSelected(std::move(subjects), chosenList);
    // The marks of the given list count in direction mode only.
    m_chosen = TSubjectChoice::ParseList(chosenList, DirectionMode);
    if (!DirectionMode)
        for (auto& c : m_chosen) c.Debit = c.Credit = false;
    ChosenGrid->setColumnHidden(2, !DirectionMode);
    ChosenGrid->setColumnHidden(3, !DirectionMode);
    showChosen();
    refilter();
}

TSubjectChoice::Chosen TSubSelectDialog::NewChosen(const QString& id)
{
    // A subject given back keeps its marks; a new one starts with both.
    TSubjectChoice::Chosen c = m_removedMarks.value(id, TSubjectChoice::Chosen{id, true, true});
    c.Id = id;
    return c;
}

void TSubSelectDialog::SetMarks(const QString& id, bool debit, bool credit)
{
    for (auto& c : m_chosen)
        if (c.Id == id) {
            c.Debit = debit;
            c.Credit = credit;
        }
    showChosen();
}

bool TSubSelectDialog::Accept()
{
    const QString caption = GetPhrase(7008);
    if (m_chosen.empty()) {
        messageBox(this, GetPhrase(7147), caption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    std::vector<TSubjectChoice::Chosen> kept;
    for (const auto& c : m_chosen)
        if (!DirectionMode || c.Debit || c.Credit) kept.push_back(c);
    if (DirectionMode && kept.empty()) {
        messageBox(this, QStringLiteral("已选科目未设置借贷方向，不能保存！"), caption, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (DirectionMode && kept.size() < m_chosen.size()
        && messageBox(this, QStringLiteral("未设置借贷方向的科目不保存，是否继续？"), caption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        SelectedIds.clear();
        return false;
    }
    TSelectDialog::Accept();
    SelectedIds = TSubjectChoice::SelectedIds(kept);
    DebitFlags = TSubjectChoice::DebitFlags(kept);
    CreditFlags = TSubjectChoice::CreditFlags(kept);
    return true;
}

} // namespace orvia
