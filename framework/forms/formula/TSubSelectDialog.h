#pragma once
// "科目选择窗": accounting subjects chosen from their tree for a get-data
// function. In direction mode (DPN11, DPN12) each chosen subject carries a
// debit and a credit mark, which a subject given back keeps when it is
// chosen again. OK gives the chosen numbers and their marks.

#include "framework/forms/formula/TSelectDialog.h"

#include <QHash>

namespace orvia {

class TSubSelectDialog : public TSelectDialog {
    Q_OBJECT
public:
    explicit TSubSelectDialog(QWidget* parent = nullptr);

    bool DirectionMode = false;
    // The chosen list may carry marks ("JD|1001,1002").
    void ShowSelected(std::vector<TSubjectChoice::Subject> subjects, const QString& chosenList) override;
    void SetMarks(const QString& id, bool debit, bool credit);
    bool Accept() override;

    QString DebitFlags, CreditFlags;

protected:
    TSubjectChoice::Chosen NewChosen(const QString& id) override;
    void GivingBack(const TSubjectChoice::Chosen& row) override { m_removedMarks.insert(row.Id, row); }

private:
    QHash<QString, TSubjectChoice::Chosen> m_removedMarks;
};

} // namespace orvia
