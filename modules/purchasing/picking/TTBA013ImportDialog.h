#pragma once
// "选择请购单": the lines of approved goods requisitions and finished-goods
// requests no plan or order took yet, picked into a new plan or order. Lines
// of one product go into one bill line (its quantity the sum), a line with
// only a temporary product name is never picked, and every picked line leaves
// a link row (TBA019) the bill's save writes, so that it is not offered again.
//
//     TTBA013ImportDialog dlg(form);
//     dlg.SetTarget(TTBA013ImportDialog::ForPlan, form.datasetMaster, form.datasetDetail, form.TBA019DataSet, rule);
//     dlg.PrepareImport();
//     if (dlg.ShowModal() == mrOk) ...   // master, lines and links filled

#include "framework/forms/import/TvqImportMoreDialog.h"
#include "modules/purchasing/picking/TPickQueryPanel.h"

namespace orvia {
class TColumn;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

class TTBA013ImportDialog : public TvqImportMoreDialog {
    Q_OBJECT
public:
    enum Target { ForPlan, ForOrder };

    explicit TTBA013ImportDialog(QWidget* parent = nullptr);

    // The bill the picked lines go into, its link rows and its rule.
    void SetTarget(Target target, TDataSet& master, TDataSet& lines, TDataSet& links, TRule* rule);
    void PrepareImport() override;
    // The distinct requisition numbers of the last import, comma-joined.
    const QString& SourceBillNos() const { return m_sourceBillNos; }

    // edtBillNO, dtFrom/dtTo, QComNo, FQDeptNo, FQManNo, QOperationTypeNo.
    TPickQueryPanel Conditions;
    TvqLookUpComboBox2* QBlKindNo;

    TSqlCondition GetWhereParams() override;

protected:
    void FormCreate() override;
    int ShowConditionDialog() override;
    void CheckAllRows(TDataSet& dataSet, int& count) override;
    void DoImportMaster() override;
    void RegisterQueryControls() override;
    QString GetDefaultSourceBlKindNo() override { return QStringLiteral("TBA010,TBA010_1"); }

private:
    void lineClicked(TColumn& column);

    TDataSet* m_links = nullptr;
    QString m_sourceBillNos;
};

} // namespace orvia::modules::purchasing
