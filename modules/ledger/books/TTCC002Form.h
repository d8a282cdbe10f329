#pragma once
// "科目明细账": one company's (or the operator's chosen companies') ledger of
// an end subject over a date range: the opening row, every posted entry,
// the month totals and the year's cumulative rows, with the running balance
// and its side. Read only; a double click on an entry shows its voucher. The
// month mode shows one calendar month of a subject, as the general ledger's
// month detail asks.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqRootForm.h"
#include "modules/ledger/books/LedgerPrinting.h"
#include "modules/ledger/books/LedgerBalancePass.h"

#include <QDate>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace orvia {
class TDateEdit;
class TvqLookUpComboBox2;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::ledger {

class TTCC002Form : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC002Form(QWidget* parent = nullptr);
    ~TTCC002Form() override;

    // The chart's subjects (ID, Code, Name, ParentNo, NoPath, LastMark), the
    // choice offering the end subjects.
    TADOQuery SubjectDataset;
    // The ledger's rows as the procedure gives them and the balance pass leaves them.
    TADOStoredProc ADOStoredProc1;

    QWidget* Panel1 = nullptr;
    TvqLookUpComboBox2* QComNo = nullptr;
    TvqLookUpComboBox2* SubjectTree = nullptr;
    TDateEdit* wwDBDateTimePicker1 = nullptr;
    TDateEdit* wwDBDateTimePicker4 = nullptr;
    QLineEdit* QBrief = nullptr;
    QPushButton* Findex = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnDesign = nullptr;
    QLabel* BriefLabel = nullptr;
    TDBGrid* gridResult = nullptr;
    QWidget* pnlBottom = nullptr;

    // The subject of the last query.
    QString CurrentSubject() const { return m_subject; }
    // "查询": the conditions checked, then the ledger read.
    void QueryLedger();
    void RunLedgerQuery(const QString& company, const QString& subject, const QDate& to, const QDate& from, const QString& brief);
    // The month mode: company, subject and calendar month; a subject with
    // sub-subjects shows its first child and offers only its children.
    void SetSubjectMonth(const QString& company, const QString& subject, int month, int year);
    void QuerySubject();
    // "打印": the ledgers of the subjects chosen, each as the screen shows it.
    bool PrintLedgers(bool preview = false);
    // "打印设计": the print template laid out over the current subject's rows.
    bool DesignPrint();
    // The current row's voucher, when it comes from one.
    void gridResultDblClick();
    // How a voucher is opened (tests answer it); empty: the voucher form.
    std::function<void(const QString& voucherId)> openVoucher;

    LedgerSides Sides() const;

protected:
    void FormShow() override;

private:
    LedgerPrint::Reader printReader();
    void prepare();
    void labelColumns();
    QString m_subject;
    QString m_monthCompany, m_monthSubject;
    bool m_prepared = false;
};

} // namespace orvia::modules::ledger
