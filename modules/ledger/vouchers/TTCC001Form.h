#pragma once
// "凭证录入": the vouchers in a list with their rows below; a voucher is
// entered in the pop-up dialog: its type, company, date and number of
// attachments, and rows of a summary, a leaf subject, a debit or a credit
// amount, and the party, department and employee the subject keeps. A new
// row on a chosen subject proposes what balances the voucher; a foreign-
// currency subject takes the day's rate and turns its foreign amount into
// the amount; a summary typed as the code of a common summary becomes its
// text. A checked voucher is neither changed nor deleted here.

#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/db/Event.h"
#include "platform/ui/tree/TreeComboBox.h"

#include <functional>
#include <QStringList>
#include <memory>
#include <vector>

namespace orvia {
struct ImportedVoucher;
class TADODataSet;
class TDatasetX;
class TDBGrid;
}

namespace orvia::modules::ledger {

class TBriefQueryFrm;
class TVqSetExchangeRateFm;
class TTCC001ImportForm;
class TTCC001_SetProjForm;
class TTCC001Rule;
struct TSubjectChoices;

class TTCC001Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC001Form(QWidget* parent = nullptr);
    ~TTCC001Form() override;
    static TBillFormDescriptor Describe();

    TTCC001Rule* VoucherRule() const;
    // The entry form's opening mode ("UINew", "UIEdit", "UIQuery", ...).
    void SetUIMode(const QString& mode) { m_uiMode = mode; }
    const QString& UIMode() const { return m_uiMode; }
    // The subjects the current row may take, as its subject box drops them
    // down: a row of a posting template the subjects the template offers at
    // its place (none to choose when fewer than two); a row added to a voucher
    // made from bills what the voucher's templates offer; any other row every
    // started subject under its parent, a first-level one under its type.
    TSubjectChoices SubjectChoices();
    // A row's subject as the rows show it: its code and name path, then for a
    // subject kept by department "-" and the row's department and employee,
    // for one kept by party "-" and the row's party.
    QString SubjectDisplay(const QString& subject);
    // Moves the row numbered `from` to the place of the row numbered `to`
    // (a row dragged onto another): the rows between shift by one.
    void MoveRow(int from, int to);
    // The debit and credit totals of the rows being entered.
    void RowTotals(Currency& debit, Currency& credit) const;
    // "从常用凭证导入": the ticked rows of a common voucher replace the rows, padded to six; false when nothing was taken.
    bool ImportCommonVoucher();
    // How the dialog is answered (tests); empty: modally.
    std::function<int(TTCC001ImportForm&)> runImportDialog;
    // "存为常用凭证": the voucher's rows with a subject into a new common voucher.
    bool SaveAsCommonVoucher();
    // How the common voucher's window is shown (tests answer it); empty: modally.
    std::function<void(TvqRootForm&)> runChildWindow;
    // "设置核算项目": the current row's amount spread over projects; false when not taken.
    bool SetRowProjects();
    std::function<int(TTCC001_SetProjForm&)> runProjectDialog;
    // "取平衡数" (Ctrl+G): the current row takes what balances the other rows,
    // on the credit side when the credit column is current, else on the debit side.
    void TakeBalance(bool creditColumn);
    // "同上行摘要": the current row takes the summary of the row above it.
    void TakeUpperBrief();
    // "常用摘要": a kept summary phrase chosen becomes the current row's summary;
    // false when none was taken.
    bool ChooseBrief();
    std::function<int(TBriefQueryFrm&)> runBriefDialog;
    // "汇率设置" of a foreign-currency row: the day rates of its currency kept
    // in the rate dialog; afterwards the row takes the voucher day's rate
    // again and, when it changed, its amount follows from the foreign one.
    bool SetRowRate();
    std::function<int(TVqSetExchangeRateFm&)> runRateDialog;
    // A voucher from a workbook entered as a new one ("UINew") with its
    // company, type, date, attachments and lines as they stand, and saved
    // through the rule like a typed one (the maker is the operator; checks
    // and posting are never taken over). Raises with the reason when it is
    // refused, leaving nothing written and the form as it was.
    void SaveImportedVoucher(ImportedVoucher& voucher);

protected:
    TTCC001Form(const TBillFormDescriptor& descriptor, QWidget* parent);
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool FormEditBefore() override;
    bool FormDeleteBefore() override;
    // Only the last voucher of its company, type and month may change them
    // and its date: the others keep their place in the numbering.
    void RefreshActionStates() override;
    // Enter walks the row's columns its subject asks for: the party only on a
    // current-account subject, department and employee only on a department
    // subject, the foreign amount and rate only on a currency subject; past
    // the last of them it goes on to the next row as the grid does.
    bool GridKeyDown(TDBGrid& grid, int key) override;
    void SaveCurrentBill() override;
    // A row pressed and released over another row of the rows grid moves there (MoveRow).
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Refuses a voucher of empty rows; drops the empty rows of one typed.
    void PrepareDetailForSave() override;
    // A voucher being entered or changed shows five rows at least to type in.
    void SetFormState(uint8_t state) override;
    void ShowOperateError(const std::exception& e) override;
    // The first print template of a voucher: its type's name as the title,
    // the date, the company, the number and the attachments above the rows.
    void FillPrintTemplateHead(print::TBillPrintTemplate& printTemplate) override;
    // Its rows as they are read: the subject's full name, debit and credit
    // apart, the names of the party and the department.
    void FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate) override;

private:
    bool checked() const;
    bool rowNeeds(const QString& field);
    // In a voucher made from bills, a row the bills made keeps the party and
    // the department they gave it (`row` in the rows' order, -1 the row inserted).
    bool billRowKeeps(int row, const QString& field);
    // A subject kept for generated vouchers is not taken by hand: the user is told.
    bool subjectRefused(const QString& subject);
    std::vector<TTreeComboBox::Node> m_chart;
    // The name a code table gives the keys (the last key itself when none).
    QString codeName(const char* code, const std::vector<Variant>& keys, const char* keyFields);
    std::vector<Event<TField&, QString&, bool>::Connection> m_rowTexts;
    // Rows read-only but for their summaries and projects, and none added or
    // deleted, while an exchange gain-and-loss voucher is entered or changed.
    void lockRowsToSummaries();
    // The voucher types offered for the voucher being entered.
    void limitVoucherTypes();
    QStringList m_lockedColumns;
    void saveVoucher();
    void padRows();
    // Rows with no summary, no subject and no amount are no rows of the voucher.
    void dropEmptyRows();
    void subjectChosen();
    void briefTyped();
    void amountTyped(int side);
    void foreignTyped();
    void takeRate();

    QString m_uiMode = QStringLiteral("UINew");
    std::vector<std::unique_ptr<TDatasetX>> m_rowHelpers;
    std::vector<Event<TField&>::Connection> m_rowLinks;
    bool m_inRowChange = false;
    // A new voucher's defaults are being set: no day is typed.
    bool m_initializing = false;
    // An empty day is refused and the day shown before comes back; a closed month is told.
    void voucherDayTyped();
    std::unique_ptr<Event<TField&>::Connection> m_dayLink;
    Variant m_shownDay;
    // The grid row (from 1) the mouse was pressed on; 0 none.
    int m_dragRow = 0;
    // Where the refusal of an imported voucher's save goes (none: shown).
    QString* m_importRefusal = nullptr;
    // Company, type and date of the voucher saved last here: the next new one's.
    std::vector<Variant> m_lastVoucher;
    // Whether the voucher being changed may move (taken when its editing starts).
    bool m_mayMove = true;
    // The printed rows' columns, over no rows.
    std::unique_ptr<TADODataSet> m_printRows;
    std::unique_ptr<TDBGrid> m_printGrid;
};

} // namespace orvia::modules::ledger
