#pragma once
// The import dialog that copies nothing itself: on OK the chosen source bill
// and its ticked rows are left as filtered lists for the caller to read. A
// preset condition runs at the first query after each show, without the
// condition pop-up.

#include "framework/forms/TRule.h"
#include "framework/forms/import/TvqImportDialog.h"

#include <memory>

namespace orvia {

class TvqImportDialogEx : public TvqImportDialog {
    Q_OBJECT
public:
    explicit TvqImportDialogEx(QWidget* parent = nullptr);
    ~TvqImportDialogEx() override;

    // The key field of the source rows.
    QString DetailKeyField;
    // The condition the first query after a show runs.
    void SetImportText(const TSqlCondition& condition);
    void SetImportText(const QString& condition);
    // The chosen source and its ticked rows after OK, as copies of ImportMaster
    // and ImportDetailEx: reading them moves nothing in the dialog's lists.
    const std::vector<TDataSet*>& GetResultDataSets() const { return m_results; }

    void Import() override;

protected:
    void FormCreate() override;
    void FormShow() override;
    void Query() override;
    void CheckImport() override;
    void RebuildDetailCopy() override;
    // The dialog's own rule (heirs make one of their module); none: the caller's.
    virtual std::unique_ptr<TRule> CreateRule() { return nullptr; }
    virtual void SetupImport() {}
    virtual void FilterChosenRows();
    virtual void CollectResultDataSets();

private:
    std::unique_ptr<TRule> m_ownRule;
    TSqlCondition m_preset{QStringLiteral("ImpP")};
    bool m_presetRun = false;
    std::vector<TDataSet*> m_results;
    TDataSet m_resultMaster, m_resultDetail;
};

} // namespace orvia
