#pragma once
// "期初余额": the opening balances of a company's subjects in its opening
// period. The leaves' balances and the year's debit and credit before the
// start are typed in the grid; the parents and the year-start balances
// follow as they are typed. "保存" writes them; "试算平衡" sets the debit
// side against the credit side of what is stored.

#include "framework/forms/TvqRootForm.h"
#include "modules/ledger/openings/TTCC003Rule.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Event.h"

#include <QHash>
#include <functional>
#include <memory>
#include <vector>

class QLabel;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::ledger {

class TTCC003_WLQCForm;
class TTCC003_ProjInputFrom;
class TTCC003_1Frm;

class TTCC003Form : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC003Form(QWidget* parent = nullptr);
    ~TTCC003Form() override;

    TClientDataSet Rows;
    TDBGrid* Grid = nullptr;
    TvqLookUpComboBox2* Company = nullptr;
    QLabel* PeriodLabel = nullptr;
    QLabel* BalanceLabel = nullptr;
    TTCC003Rule* Rule() const { return m_rule.get(); }

    // The company's subjects with their openings.
    void LoadCompany(const QString& comNo);
    // Saves; false with the reason shown when refused.
    bool SaveOpenings();
    // Shows the trial balance of what is stored; true when balanced.
    bool ShowTrialBalance();
    // "往来期初录入": the current subject's openings per settlement party;
    // after a save the subject shows their totals. False when nothing was saved.
    bool EnterPartyOpenings();
    // How the dialog is answered (tests); empty: modally.
    std::function<int(TTCC003_WLQCForm&)> runPartyDialog;
    // "项目期初录入": the current leaf's openings per project; false when
    // nothing was saved.
    bool EnterProjectOpenings();
    std::function<int(TTCC003_ProjInputFrom&)> runProjectDialog;
    // "外币期初录入": the current leaf's opening in its foreign currency and in
    // local money; after a save the subject shows the local figures. False
    // when nothing was saved.
    bool EnterForeignOpening();
    std::function<int(TTCC003_1Frm&)> runForeignDialog;
    // "导入": the openings of a workbook (code, name, balance, debit, credit)
    // replace the company's, after a question; false when nothing was imported.
    bool ImportOpenings();
    // The workbook chosen (tests); empty: the open dialog.
    std::function<QString()> chooseImportFile;
    // "导出数据格式": a workbook to fill for "导入": the headings and a row of
    // code and name for every leaf kept without parties; false when none written.
    bool ExportImportFormat();
    // "导出": the grid as shown, as a workbook.
    bool ExportOpenings();
    // The file to write (tests); empty: the save dialog.
    std::function<QString()> chooseExportFile;

protected:
    void FormShow() override;

private:
    void linkRows();
    std::unique_ptr<TTCC003Rule> m_rule;
    std::vector<Event<TField&>::Connection> m_links;
    Event<TDataSet&>::Connection m_afterPost;
    bool m_rolling = false;
    QHash<QString, Variant> m_partyFigures; // "subject|field"
};

} // namespace orvia::modules::ledger
