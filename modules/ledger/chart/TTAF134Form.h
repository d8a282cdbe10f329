#pragma once
// "会计科目": the chart of accounts as a tree of subjects with the list of the
// chosen branch beside it. A subject is added under the chosen one, edited
// in the record dialog and moved by drag and drop; its code, name, type,
// side, currency and marks are typed there. "设置标识" gives a mark to a
// subject and everything below it at once.

#include "framework/forms/TvqBaseCustomizeTreeForm.h"

#include <functional>
#include <memory>

namespace orvia {
class TSelectDialog;
class TVQCsvToSqlInforFrm;
}

namespace orvia::modules::ledger {

class TSelectSubjecDlg;
class TTAF134RelevancyForm;
class TTAF134Rule;

class TTAF134Form : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF134Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    ~TTAF134Form() override;
    TTAF134Rule* SubjectRule() const;

    // "设置现金科目", "设置往来核算科目", "设置部门核算科目", "设置非手工凭证科目":
    // the subjects that carry the mark are preselected in a picker, and on
    // OK the mark is rewritten over the chosen and the unchosen ones at once.
    // False when nothing was changed.
    bool SetCashSubjects();
    bool SetPartySubjects();
    bool SetDepartmentSubjects();
    bool SetNonManualSubjects();
    // How the pickers are answered (tests); empty: modally.
    std::function<int(TSelectDialog&)> runPicker;
    // "查看修改日志": the subjects' renames, each with the name before.
    void ViewHistory();
    // How the log is shown (tests); empty: modally.
    std::function<void(TvqRootForm&)> runHistory;
    // "关联的费用一级科目": the current subject's links to first-level expense
    // subjects in the two-list dialog. False when nothing was written.
    bool LinkExpenseSubjects();
    // How the dialog is answered (tests); empty: modally.
    std::function<int(TTAF134RelevancyForm&)> runRelevancy;
    // "导入": after the workbook import of the chart's template (when it has
    // one), the layout of the CSV file is shown and, on OK, a chosen file
    // (GBK or UTF-8) is written into the chart as its rule writes subjects.
    // False when the user stopped or nothing was written.
    bool ImportSubjectsCsv();
    // How the layout window is answered (tests); empty: modally.
    std::function<int(TVQCsvToSqlInforFrm&)> runCsvLayout;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetViewName() override { return QStringLiteral("VAF134"); }
    QString GetTopCaption() const override { return QStringLiteral("全部科目"); }
    QString GetTreeSQL() const override;
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAF134"), QStringLiteral("TAF134_2")}; }
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;

private:
    bool setMarks(int mark);
    std::unique_ptr<TSelectDialog> m_cashDialog;
    std::unique_ptr<TSelectSubjecDlg> m_markDialog;
};

} // namespace orvia::modules::ledger
