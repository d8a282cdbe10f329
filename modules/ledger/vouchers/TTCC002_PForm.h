#pragma once
// "凭证汇总打印": the voucher summary table of a company's month, per
// first-level subject the debit and credit of the vouchers of a type and a
// number range, with the number of attached documents, drawn on the report
// print's preview: "凭证汇总表" and the voucher numbers above the table, the
// company, the period and the preparer below it.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/print/TvqPrintReportDesignForm.h"

#include <memory>
#include <vector>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace orvia {
class TvqDM;
class TvqLookUpComboBox2;
}

namespace orvia::modules::ledger {

class TTCC002_PForm : public TReportPrintForm {
    Q_OBJECT
public:
    explicit TTCC002_PForm(TvqDM& dm, QWidget* parent = nullptr);

    // "确定": the summary read again under the conditions.
    void Search();

    TvqLookUpComboBox2* FComNo = nullptr;
    QDateEdit* FVoucherDt = nullptr;
    TvqLookUpComboBox2* FVoucherTypeNo = nullptr;
    QLineEdit *FVoucherIDfrom = nullptr, *FVoucherIDto = nullptr;
    QPushButton* BitBtn1 = nullptr;
    TADODataSet VoucherRollupDataSet;
    // The texts drawn with the table.
    QString Preparer, PeriodText;
    int Attachments = 0;
    // The voucher numbers' line: "凭证号：记-1~记-9".
    QString NumbersText() const;

protected:
    void DrawPageHeader(QPainter& canvas, int page, int& y) override;
    void DrawPageFooter(QPainter& canvas, int page, int& y) override;
    void BeforeDrawCell(int part, int column) override;

private:
    // One line of text in the foot's font, at the left margin or ending at the right one.
    int drawLine(QPainter& canvas, int y, const QString& text, bool right, int rightGap = 0) const;

    TvqDM& m_dm;
    std::unique_ptr<TADOStoredProc> m_proc;
    std::vector<int> m_alignments; // AlignmentState of each row
    int m_page = 1, m_row = 0;
};

} // namespace orvia::modules::ledger
