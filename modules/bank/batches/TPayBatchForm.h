#pragma once
// The payment batches of one kind: the batches with the bills each pays and
// their payment states, "生成支付文件" through the save dialog, "支付指令提交"
// (offered while no row of the batch went to the bank), "支付指令查询" (once
// one did) and the delete of a batch the server lets go.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqStandardForm.h"
#include "modules/bank/files/PayFile.h"

#include <QPointer>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace orvia {
class TAction;
class TActionList;
class TDataSource;
class TDateEdit;
class TDBGrid;
class TGridEhLink;
class TvqLookUpComboBox2;
}

namespace orvia::modules::bank {

class TPayBatchRule;

class TPayBatchForm : public TvqStandardForm {
    Q_OBJECT
public:
    ~TPayBatchForm() override;

    TADODataSet Batches;
    TADODataSet Details;
    TActionList* BatchActions = nullptr;
    // The file's path as the save dialog gives it (empty: cancelled), from the name it proposes.
    std::function<QString(const QString& suggested, const QString& filter)> ChooseSavePath;
    // Runs the bill picker of "新增" (a seam for tests; by default modal): mrOk saves a batch of its choice.
    std::function<int(class TPayBillPicker&)> RunPicker;

    // The batches' conditions ("查询"): a batch number alone, else company, account, days and operator, each when given.
    TvqLookUpComboBox2 *QComNo = nullptr, *QAccount = nullptr, *QHandleEmp = nullptr;
    TDateEdit *qDateFrom = nullptr, *qDateTo = nullptr;
    QLineEdit* QPayBatch = nullptr;
    // "付款明细记录: N 条" under the batch's bills, whose grid sums the amounts in its footer.
    QLabel* DetailCount = nullptr;
    TDBGrid* DetailGrid() const { return m_details; }
    TGridEhLink* DetailLinks() const { return m_links; }
    // Expense and wage batches: the link of the batch's payment in the batch list.
    TDBGrid* BatchGrid() const { return m_batches; }
    TGridEhLink* BatchLinks() const { return m_batchLinks; }
    // Opens the bill of a detail row (a bank payment or a bank transfer).
    std::function<void(const QString& kind, const QString& billNo)> OpenDetailBill;

    QString CurrentBatch() const;
    void RefreshBatches(const QString& keep = {});

protected:
    // The list's own narrowing (" AND ..." over TCB011 as B), after the conditions.
    virtual QString BatchFilter() const { return {}; }
    // A file of the chosen name already there is overwritten only when the user says so (else he chooses again),
    // and the batch then notes when its file was written.
    bool AsksBeforeOverwrite = false;
    bool StampsFileTime = false;

    TPayBatchForm(const QString& name, const QString& caption, std::unique_ptr<TPayBatchRule> (*makeRule)(TADOConnection&), PayFileLayout layout,
                  QWidget* parent);
    void FormShow() override;

private:
    void refreshDetails();
    bool submitted() const;
    void run(const std::function<void()>& work, const QString& done);
    void writeFile();
    void appendBatch();

    std::unique_ptr<TPayBatchRule> (*m_makeRule)(TADOConnection&);
    std::unique_ptr<TPayBatchRule> m_rule;
    PayFileLayout m_layout;
    TDBGrid* m_batches = nullptr;
    TDBGrid* m_details = nullptr;
    TGridEhLink* m_links = nullptr;
    TGridEhLink* m_batchLinks = nullptr;
    TDataSource* m_batchSource = nullptr;
    TDataSource* m_detailSource = nullptr;
};

// The file management of the supplier batches, opened from the supplier
// form ("批量付款文件管理" there): the batches of kind "TCB011" only.
class TTCB011Form_CreatePayFileManage : public TPayBatchForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB011Form_CreatePayFileManage(QWidget* parent = nullptr);

    // "全部", "已生成", "未生成": every batch, those whose file was written, the others.
    QRadioButton *AllBatches = nullptr, *Written = nullptr, *NotWritten = nullptr;
    // "记录数：" and "合计金额：" of the batch's bills.
    QLabel* Totals = nullptr;

protected:
    QString BatchFilter() const override;
};

// "批量付款文件管理": the supplier and transfer batches (".bpt").
class TTCB011Form : public TPayBatchForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB011Form(QWidget* parent = nullptr);
    // The file management window the menu's "文件管理" opened, if any.
    QPointer<TTCB011Form_CreatePayFileManage> Manage;
};

// The expense batches, each paying one merged payment (".bxt").
class TTCB011_2Form : public TPayBatchForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB011_2Form(QWidget* parent = nullptr);
};

// The wage batches (".bxt").
class TTCB011_2WageForm : public TPayBatchForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCB011_2WageForm(QWidget* parent = nullptr);
};

} // namespace orvia::modules::bank
